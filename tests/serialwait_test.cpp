// The receive wait dialog on the main window's serial link, against a
// simulated instrument: when it closes, what "Mégsem" and the close box do
// with the queue, and a hang-up while it waits.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "link/Serial.h"
#include "link/Serial_wait.h"
#include "platform/WTimer.h"
#include "support/DialogScript.h"
#include "support/InstrumentSimulator.h"
#include "support/SavedSettingsFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// The main window's link open on a simulated COM1, with no settings file.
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

    // Something the test does to the open dialog after a while.
    struct Step {
        std::chrono::milliseconds after;  // from the dialog's start
        std::function<void(Serial_wait&)> action;
    };

    struct Run {
        double ms;  // how long the dialog was open
        int ticks;  // how often its timer looked at the queue
    };

    // Runs the wait dialog to its end, doing the steps on the way.
    Run RunWait(const std::vector<Step>& steps = {})
    {
        DialogScript script;
        std::vector<std::unique_ptr<WTimer>> timers;
        int ticks = 0;
        script.ExpectModalForm("", true, 0, [&](const WShownDialog& shown) {
            auto* wait = dynamic_cast<Serial_wait*>(shown.form);
            ASSERT_NE(wait, nullptr);
            wait->timer->TimerEvent.Connect([&](WEventData&) {
                ++ticks;
                return false;  // the dialog's own handler runs next
            });
            for (const Step& step : steps) {
                auto timer = std::make_unique<WTimer>();
                timer->TimerEvent.Connect([wait, action = step.action](WEventData&) {
                    action(*wait);
                    return false;
                });
                timer->Start(static_cast<int>(step.after.count()), false);
                timers.push_back(std::move(timer));
            }
        });
        const auto start = Clock::now();
        ShowSerialWait(serial());
        return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(), ticks};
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
    instrument_->Send(PatternBytes(3000));
    ASSERT_TRUE(WaitUntil([] { return serial().bytesInQueue() == 3000; }));
    const Run run = RunWait();
    EXPECT_EQ(run.ticks, 2);
    EXPECT_GE(run.ms, 450);
    EXPECT_EQ(serial().bytesInQueue(), 3000u) << "the bytes stay for the receive";
}

TEST_F(SerialWaitTest, StaysOpenWhileBytesKeepComing)
{
    struct Case {
        std::chrono::milliseconds pause;  // between the pieces
        std::size_t expected;             // bytes queued when the dialog closed
    };
    // Pieces every 100 ms keep it open to the end; a pause longer than a tick
    // ends the wait at the first piece.
    const Case cases[] = {{100ms, 10 * 200}, {700ms, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause.count());
        serial().FlushInput();
        instrument_->SendInChunks(PatternBytes(10 * 200), 200, c.pause);
        RunWait();
        EXPECT_EQ(serial().bytesInQueue(), c.expected);
        ASSERT_TRUE(instrument_->WaitUntilSent());
        RunMessageLoopFor(100ms);
    }
}

TEST_F(SerialWaitTest, NothingArrivingMeansNoTimeOut)
{
    const Run run = RunWait({{2000ms, PressCancel}});
    EXPECT_GE(run.ms, 1950);
    EXPECT_GE(run.ticks, 4);
}

TEST_F(SerialWaitTest, CancelDropsTheBytesTheCloseBoxKeepsThem)
{
    instrument_->Send(PatternBytes(500));
    ASSERT_TRUE(WaitUntil([] { return serial().bytesInQueue() == 500; }));
    RunWait({{100ms, PressCloseBox}});
    EXPECT_EQ(serial().bytesInQueue(), 500u);
    RunWait({{100ms, PressCancel}});
    EXPECT_EQ(serial().bytesInQueue(), 0u);
}

TEST_F(SerialWaitTest, HangUpWhileWaitingLeavesTheDialogToTheUser)
{
    instrument_->Send(PatternBytes(100));
    double processor = 0;
    const Run run = RunWait({
        {50ms, [this](Serial_wait&) { instrument_->HangUp(); }},
        {300ms, [&](Serial_wait&) { processor = ProcessorSeconds(); }},
        {1800ms, [&](Serial_wait& wait) {
             processor = ProcessorSeconds() - processor;
             PressCancel(wait);
         }},
    });
    EXPECT_GE(run.ms, 1750) << "the dialog waits for the user";
    EXPECT_LT(processor, 0.4) << "next to no processor time while it waits";

    // The device comes back; opening the port again finds it.
    instrument_.reset();
    instrument_ = std::make_unique<InstrumentSimulator>();
    serial().Close();
    ASSERT_TRUE(serial().Open());
    instrument_->Send(EveryByteValue());
    RunWait();
    EXPECT_EQ(serial().bytesInQueue(), 256u);
}

}  // namespace
