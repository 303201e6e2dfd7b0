// The kind table and the queries of a measurement; its report object and
// diagrams going with it.
#include <gtest/gtest.h>

#include "measurement/MeasurementKind.h"
#include "measurement/MeasurementListHost.h"
#include "measurement/MeasurementView.h"
#include "measurement/Meres.h"
#include "platform/WExeApplication.h"
#include "support/DialogScript.h"
#include "support/MeasurementFakes.h"

namespace {

// Each row fixes one kind's name, unit suffix and four column flags; kinds 14, 16 and 0xFFFFFFFF
// have no name, still get " [dB]" and have every flag false.
TEST(KindTable, NamesSuffixesAndColumns)
{
    struct Row {
        MeasurementKind kind;
        const char* name;
        const char* suffix;
        bool frequency, noiseBandwidth, terminating, inverted;
    };
    const Row rows[] = {
        {0, "Lezáró ellenállás", " [dB]", false, false, false, false},
        {1, "Szigetelési ellenállás", " [MOhm]", false, false, false, false},
        {2, "Hurokellenállás", " [Ohm]", false, false, false, false},
        {3, "Beiktatási csillapítás", " [dB]", true, false, true, true},
        {4, "Vonali zaj", " [dBm]", true, true, true, false},
        {5, "Távolvégi áthallás", " [dB]", true, false, true, true},
        {6, "Közelvégi áthallás", " [dB]", true, false, true, true},
        {7, "Reflexiós csillapítás", " [dB]", true, false, true, true},
        {8, "Vonali impedancia", " [Ohm]", true, false, true, false},
        {9, "Jel/zaj viszony", " [dB]", true, true, true, false},
        {10, "Jel/zaj + áthallás", " [dB]", true, true, true, false},
        {11, "TDR hibahely", " [dB]", false, false, true, false},
        {12, "XTDR hibahely", " [dB]", false, false, false, false},
        {13, "Vonali feszültség", " [dB]", false, false, false, false},
        {14, "", " [dB]", false, false, false, false},
        {16, "", " [dB]", false, false, false, false},
        {0xFFFFFFFFu, "", " [dB]", false, false, false, false},
    };
    Meres m;
    // With qualification nonzero each column query answers for the kind passed in; with 0 it
    // answers for the header's own kind, as the next test shows.
    m.header->qualification = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind);
        EXPECT_EQ(KindName(r.kind), r.name);
        EXPECT_EQ(UnitSuffix(r.kind), r.suffix);
        // Only kinds 3 to 10 count as frequency kinds; kind 11 still uses the terminating
        // resistance.
        EXPECT_EQ(m.IsFrequencyKind(r.kind), r.frequency);
        EXPECT_EQ(m.HasNoiseBandwidth(r.kind), r.noiseBandwidth);
        EXPECT_EQ(m.UsesTerminatingResistance(r.kind), r.terminating);
        EXPECT_EQ(m.IsInvertedPlotKind(r.kind), r.inverted);
    }
}

TEST(MeasurementQueries, FaultFindingAnswersForItsOwnKind)
{
    Meres m;
    // Fault finding: the header's kinds field holds the one kind the queries answer for, whatever
    // kind argument they are given.
    m.header->qualification = 0;
    m.header->kinds = Kind::LineNoise;
    // Every failed bit is set, yet each kind below still passes.
    m.header->failedKinds = 0xFFFF;
    m.frequencyBlocks[Kind::LineNoise - Kind::FirstFrequency] = std::make_unique<FrequencyBlock>();
    // Fault finding ignores the limit array: KindLimit gives 0 although every limit is -7.
    m.limit.fill(-7);
    EXPECT_TRUE(m.HasNoiseBandwidth(7));
    EXPECT_TRUE(m.IsFrequencyKind(1));
    EXPECT_FALSE(m.IsInvertedPlotKind(3));
    EXPECT_EQ(m.KindFrequencyBlock(3), m.frequencyBlocks[1].get());
    // Even an unknown kind such as 99 gets the header kind's block.
    EXPECT_EQ(m.KindFrequencyBlock(99), m.frequencyBlocks[1].get());
    for (MeasurementKind kind : {0u, 4u, 13u, 40u}) {
        EXPECT_EQ(m.KindLimit(kind), 0);
        EXPECT_TRUE(m.KindPassed(kind));
    }
    EXPECT_TRUE(m.AllKindsPassed());
    EXPECT_EQ(m.MeasurementNameText(), "Hibakeresés");

    // A kind read from a file can be anything: no block, no answer.
    m.header->kinds = 40000;
    EXPECT_FALSE(m.IsFrequencyKind(3));
    EXPECT_EQ(m.KindFrequencyBlock(3), nullptr);
}

TEST(MeasurementQueries, QualificationVerdictsAndLimits)
{
    Meres m;
    m.header->qualification = -1;  // any value but 0
    // In qualification, kinds is a bit mask: here kinds 1, 3 and 14 were measured.
    m.header->kinds = (1 << 1) | (1 << 3) | (1 << 14);
    m.header->failedKinds = 1 << 5;  // not measured: counts as passed
    m.limit[3] = -45;
    // KindLimit gives limit[kind] for a measured kind, so kind 3 reads the -45 just stored.
    EXPECT_EQ(m.KindLimit(3), -45);
    EXPECT_EQ(m.KindLimit(14), 0);
    // KindPassed is false only when the kind's bit is set in both kinds and failedKinds.
    EXPECT_TRUE(m.KindPassed(5));
    EXPECT_TRUE(m.AllKindsPassed());

    m.header->failedKinds = 1 << 3;
    EXPECT_FALSE(m.KindPassed(3));
    EXPECT_TRUE(m.KindPassed(1));
    // One measured kind that failed is enough to fail the whole measurement.
    EXPECT_FALSE(m.AllKindsPassed());

    m.header->failedKinds = 1 << 14;  // bit 14 counts as well
    EXPECT_FALSE(m.AllKindsPassed());
    m.header->kinds = m.header->failedKinds = 1 << 15;  // bit 15 does not
    EXPECT_TRUE(m.AllKindsPassed());
    EXPECT_TRUE(m.KindPassed(99));

    // Kind 2 is not a frequency kind, so it has no block.
    EXPECT_EQ(m.KindFrequencyBlock(2), nullptr);
    EXPECT_EQ(m.KindFrequencyBlock(3), nullptr);  // measured, but no block decoded
}

TEST(MeasurementQueries, DeviceNameAndDate)
{
    Meres m;
    m.header->qualification = 1;
    const char fourteen[] = "ABCDEFGHIJKLMN";
    // All 14 bytes are filled with no terminator, and the name still comes back whole.
    std::copy(fourteen, fourteen + 14, m.header->deviceName.begin());
    EXPECT_EQ(m.MeasurementNameText(), "ABCDEFGHIJKLMN");

    struct Case {
        std::array<std::uint8_t, 6> date;
        const char* text;
    };
    // In the first case 0x19 then 0x98 make the year 1998, followed by month, day, hour and
    // minute; the last case shows out-of-range digits are printed, not refused.
    const Case cases[] = {
        {{0x98, 0x19, 0x11, 0x30, 0x09, 0x45}, "1998.11.30. 09:45"},
        {{0x05, 0x20, 0x01, 0x02, 0x00, 0x00}, "2005.01.02. 00:00"},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "0000.00.00. 00:00"},
        {{0xAF, 0x1B, 0x0C, 0x3F, 0x24, 0x5A}, "1111015.12.45. 24:60"},  // digits above 9 kept
    };
    for (const Case& c : cases) {
        m.header->date = c.date;
        EXPECT_EQ(m.MeasurementDateText(), c.text);
    }
}

TEST(MeasurementQueries, NewMeasurementTakesTheHostsMarkAndLink)
{
    {
        // Without a host: no link, and nothing is being received.
        ASSERT_EQ(MeasurementListHost::Current(), nullptr);
        Meres plain;
        EXPECT_FALSE(plain.unsaved);
        EXPECT_EQ(plain.serial, nullptr);
    }
    // The measurements below take their link and unsaved mark from this host.
    TestMeasurementHost host;
    ScriptedLink link;
    host.link = &link;
    host.receiving = true;
    Meres received;
    EXPECT_TRUE(received.unsaved);
    EXPECT_EQ(received.serial, &link);
    EXPECT_TRUE(received.memo.IsEmpty());
    EXPECT_TRUE(received.fileTitle.IsEmpty());
    EXPECT_EQ(received.header->memoryNumber, 0);
    // The device name's last byte is zero, so it always ends as a string.
    EXPECT_EQ(received.header->deviceName.back(), '\0');
    host.receiving = false;
    Meres read;
    EXPECT_FALSE(read.unsaved);
}

TEST(MeasurementList, AllMeasurementsSaved)
{
    TestMeasurementHost host;
    // An empty list counts as saved.
    EXPECT_TRUE(AllMeasurementsSaved());
    for (bool unsaved : {false, false, true, false}) {
        auto* m = new Meres;
        m->unsaved = unsaved;
        host.measurements.Add(m);
    }
    // A single unsaved entry, the third, is enough to make the answer false.
    EXPECT_FALSE(AllMeasurementsSaved());
    host.measurements[2]->unsaved = false;
    EXPECT_TRUE(AllMeasurementsSaved());
}

// The report and diagram objects: an open window is asked to close, then the
// object goes through the deferred-deletion queue; the diagrams are unlisted.
class MeasurementViews : public testing::Test {
protected:
    // Static so the captureless lambda handed to SetRecordMaker can reach this test's events;
    // SetUp points it at them before each test.
    static std::vector<std::string>* log;
    std::vector<std::string> events;
    void SetUp() override
    {
        log = &events;
        // Every Meres built during the test gets a fake record; true makes the fake count as an
        // open window, so its deletion first logs a close.
        SetRecordMaker([](Meres&) -> MeasurementView* { return new FakeView(*log, "record", true); });
    }
    // Cleared so measurements in later tests get no fake record.
    void TearDown() override { SetRecordMaker(nullptr); }
};
std::vector<std::string>* MeasurementViews::log = nullptr;

TEST_F(MeasurementViews, DeletingClosesTheReportThenDeletesIt)
{
    WExeApplication application;
    auto* m = new Meres;
    ASSERT_NE(m->record, nullptr);
    delete m;
    // The window is closed before the object is deleted, never the other way round.
    EXPECT_EQ(events, (std::vector<std::string>{"record closed", "record deleted"}));
}

TEST_F(MeasurementViews, DiagramsAreClosedDeletedAndUnlistedInKindOrder)
{
    WExeApplication application;
    auto m = std::make_unique<Meres>();
    auto* other = new FakeView(events, "other diagram", true);
    DiagramList.Add(other);
    // The diagrams are made for kind 7 first, yet the log below runs in kind order, 3 before 7.
    for (MeasurementKind kind : {7u, 3u}) {
        auto block = std::make_unique<FrequencyBlock>();
        // Only kind 7's diagram is open, so only it logs a close.
        block->diagram = new FakeView(events, "diagram " + std::to_string(kind), kind == 7);
        DiagramList.Add(block->diagram);
        m->frequencyBlocks[kind - Kind::FirstFrequency] = std::move(block);
    }
    // A block without a diagram is skipped.
    m->frequencyBlocks[1] = std::make_unique<FrequencyBlock>();  // no diagram drawn
    EXPECT_TRUE(m->CloseMeasurementDiagrams());
    EXPECT_EQ(events, (std::vector<std::string>{"diagram 3 deleted", "diagram 7 closed", "diagram 7 deleted"}));
    // Only the unrelated diagram stays listed, and nothing was logged for it.
    ASSERT_EQ(DiagramList.Count(), 1u);
    EXPECT_EQ(DiagramList[0], other);
    DiagramList.DeleteAll();
    events.clear();
    // The record outlives CloseMeasurementDiagrams and goes only with the measurement.
    m.reset();
    EXPECT_EQ(events, (std::vector<std::string>{"record closed", "record deleted"}));
}

TEST(MeasurementBlocks, FreeResultBlocksKeepsTheRest)
{
    Meres m;
    m.insulation = std::make_unique<InsulationBlock>();
    m.lineVoltage = std::make_unique<LineVoltageBlock>();
    m.frequencyBlocks[7] = std::make_unique<FrequencyBlock>();
    m.memo = "megjegyzés";
    m.limit[1] = 5;
    m.raw = {1, 2};
    // Only the result blocks are dropped; the memo, limits and raw bytes checked below stay.
    EXPECT_TRUE(m.FreeResultBlocks());
    EXPECT_EQ(m.insulation, nullptr);
    EXPECT_EQ(m.lineVoltage, nullptr);
    EXPECT_EQ(m.frequencyBlocks[7], nullptr);
    EXPECT_EQ(m.memo, "megjegyzés");
    EXPECT_EQ(m.limit[1], 5);
    EXPECT_EQ(m.raw.size(), 2u);
}

}  // namespace
