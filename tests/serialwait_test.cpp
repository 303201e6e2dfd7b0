// The receive wait dialog on the main window's serial link, against a
// simulated instrument: when it closes, what "Mégsem" and the close box do
// with the queue, and a hang-up while it waits.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "link/Serial.h"
#include "link/Serial_wait.h"
#include "support/DialogScript.h"
#include "support/InstrumentSimulator.h"
#include "support/SavedSettingsFile.h"

namespace {

// The main window's link open on a simulated COM1, with no settings file.
// Everything is counted in the dialog's own timer ticks, never in time, so a
// busy machine that makes the ticks late changes nothing.
class SerialWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        instrument_ = std::make_unique<InstrumentSimulator>();
        ASSERT_TRUE(serial().Open()) << serial().lastError.Std();
    }
    void TearDown() override
    {
        serial().Close();
        instrument_.reset();
    }

    static Serial& serial() { return *TheMainForm->serial; }

    // Something the test does at one of the dialog's ticks, before the dialog
    // looks at the queue.
    struct Step {
        int tick;  // 1 for the first
        std::function<void(Serial_wait&)> action;
    };

    // Runs the wait dialog to its end, doing the steps on the way; returns how
    // often its timer looked at the queue.
    int RunWait(const std::vector<Step>& steps = {})
    {
        DialogScript script;
        int ticks = 0;
        script.ExpectModalForm("", true, 0, [&](const WShownDialog& shown) {
            auto* wait = dynamic_cast<Serial_wait*>(shown.form);
            ASSERT_NE(wait, nullptr);
            wait->timer->TimerEvent.Connect([&, wait](WEventData&) {
                ++ticks;
                for (const Step& step : steps)
                    if (step.tick == ticks) step.action(*wait);
                return false;  // the dialog's own handler runs next
            });
        });
        ShowSerialWait(serial());
        return ticks;
    }

    // The instrument sends bytes, and they are in the port's queue.
    void Arrive(const Bytes& bytes)
    {
        const std::uint32_t expected = serial().bytesInQueue() + static_cast<std::uint32_t>(bytes.size());
        instrument_->Send(bytes);
        ASSERT_TRUE(WaitUntil([expected] { return serial().bytesInQueue() == expected; }));
    }

    static void PressCancel(Serial_wait& wait)
    {
        WEventData data;
        data.source = wait.cb_1;
        wait.cb_1->ClickEvent.Fire(data);
    }
    static void PressCloseBox(Serial_wait& wait) { wait.Close(); }

    SavedSettingsFile settings_;
    std::unique_ptr<InstrumentSimulator> instrument_;
};

TEST_F(SerialWaitTest, TransferWaitingAtTheFirstTickClosesAtTheSecond)
{
    Arrive(PatternBytes(3000));
    EXPECT_EQ(RunWait(), 2);
    EXPECT_EQ(serial().bytesInQueue(), 3000u) << "the bytes stay for the receive";
}

TEST_F(SerialWaitTest, StaysOpenWhileBytesKeepComing)
{
    constexpr std::size_t PieceSize = 200;
    struct Case {
        const char* name;
        std::vector<int> pieceTicks;  // a piece arrives before these looks
        int closingTick;
        std::size_t expected;  // bytes queued when the dialog closed
    };
    // The first look that finds the count unchanged, and not zero, ends it.
    const Case cases[] = {
        {"a piece before every look", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11, 10 * PieceSize},
        {"a look without a piece ends it", {1, 3}, 2, PieceSize},
        {"an empty queue is no transfer", {2, 3}, 4, 2 * PieceSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serial().FlushInput();
        std::vector<Step> steps;
        for (int tick : c.pieceTicks)
            steps.push_back({tick, [&](Serial_wait&) { Arrive(PatternBytes(PieceSize)); }});
        EXPECT_EQ(RunWait(steps), c.closingTick);
        EXPECT_EQ(serial().bytesInQueue(), c.expected);
    }
}

TEST_F(SerialWaitTest, NothingArrivingMeansNoTimeOut)
{
    // Two seconds of looks, and the dialog still waits for the user.
    EXPECT_EQ(RunWait({{8, PressCancel}}), 8);
}

TEST_F(SerialWaitTest, CancelDropsTheBytesTheCloseBoxKeepsThem)
{
    Arrive(PatternBytes(500));
    RunWait({{1, PressCloseBox}});
    EXPECT_EQ(serial().bytesInQueue(), 500u);
    RunWait({{1, PressCancel}});
    EXPECT_EQ(serial().bytesInQueue(), 0u);
}

TEST_F(SerialWaitTest, HangUpWhileWaitingLeavesTheDialogToTheUser)
{
    double processor = 0;
    const int ticks = RunWait({
        {1, [this](Serial_wait&) {
             instrument_->HangUp();
             ASSERT_TRUE(WaitUntil([] {
                 Bytes none(1);
                 return serial().Read(none.data(), 1) == -1;
             })) << "the port sees the hang-up";
         }},
        {2, [&](Serial_wait&) { processor = ProcessorSeconds(); }},
        {8, [&](Serial_wait& wait) {
             processor = ProcessorSeconds() - processor;
             PressCancel(wait);
         }},
    });
    EXPECT_EQ(ticks, 8) << "the dialog waits for the user";
    EXPECT_LT(processor, 0.4) << "next to no processor time while it waits";

    // The device comes back; opening the port again finds it.
    instrument_.reset();
    instrument_ = std::make_unique<InstrumentSimulator>();
    serial().Close();
    ASSERT_TRUE(serial().Open());
    Arrive(EveryByteValue());
    EXPECT_EQ(RunWait(), 2);
    EXPECT_EQ(serial().bytesInQueue(), 256u);
}

// A bridge that forwards the transfer and then closes: the bytes queued before
// the hang-up end the wait as any others and are read whole; only a read
// beyond them fails, naming the reason.
TEST_F(SerialWaitTest, BytesBeforeAHangUpEndTheWaitAndAreRead)
{
    const Bytes transfer = PatternBytes(1500);
    const int ticks = RunWait({{1, [&](Serial_wait&) {
                                    Arrive(transfer);
                                    instrument_->HangUp();
                                }},
                               {8, PressCancel}});
    EXPECT_EQ(ticks, 2) << "closed on the queued bytes at the next look";
    EXPECT_EQ(serial().bytesInQueue(), 1500u);
    Bytes read(5000);
    ASSERT_EQ(serial().Read(read.data(), 5000), 1500);
    read.resize(1500);
    EXPECT_EQ(read, transfer);
    EXPECT_EQ(serial().Read(read.data(), 5000), -1);
    EXPECT_EQ(serial().lastError, "Az eszköz nem áll rendelkezésre (-10).");
}

}  // namespace
