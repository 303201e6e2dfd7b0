// Receiving and decoding the instrument's transfers: every block kind in both
// modes, every refusal with its message, the scaling and the step rule.
#include <gtest/gtest.h>

#include <functional>

#include "measurement/Meres.h"
#include "support/DialogScript.h"
#include "support/LogLineCapture.h"
#include "support/MeasurementFakes.h"
#include "support/TransferBuilder.h"

namespace {

// The warning shown for every damaged block, odd byte count or unknown kind; the cases compare it
// as exact text.
constexpr const char* Damaged = "Hibás adatok érkezdtek. Küldje el újra!";

// Each test gets a fresh host and a scripted link that hands out the queued bytes and records the
// calls made on it. noUnexpectedDialog is built first and covers the cases that expect no message.
class TransferTest : public testing::Test {
protected:
    DialogScript noUnexpectedDialog;  // a case's own script takes over while it lives
    TestMeasurementHost host;
    ScriptedLink link;

    void SetUp() override
    {
        // The host is pointed at the link and marked as receiving before any Meres is made.
        host.link = &link;
        host.receiving = true;
    }

    // Queues the transfer, makes a fresh measurement and checks the result of one receive. The
    // measurement is returned even on failure, so a case can inspect what was decoded before the
    // refusal.
    std::unique_ptr<Meres> Receive(const Bytes& transfer, bool expectOk = true)
    {
        link.waiting = transfer;
        auto measurement = std::make_unique<Meres>();
        EXPECT_EQ(measurement->ReceiveMeasurement(), expectOk);
        return measurement;
    }
};

// Fault-finding mode: qualification stays 0 and kinds carries the kind number itself.
TransferHeader FaultFinding(MeasurementKind kind)
{
    TransferHeader h;
    h.kinds = static_cast<std::uint16_t>(kind);
    return h;
}

// Qualification mode: kinds is a bit mask, with bit k standing for kind k.
TransferHeader Qualification(std::uint16_t mask, std::uint16_t failed = 0)
{
    TransferHeader h;
    h.qualification = 1;
    h.deviceName = "KABEL-12";
    h.kinds = mask;
    h.failedKinds = failed;
    return h;
}

std::uint16_t Bit(MeasurementKind kind)
{
    return static_cast<std::uint16_t>(1u << kind);
}

// The last entries are the extremes of each word type, so unsigned distances and signed
// reflections must arrive with no change of sign and no clipping.
const std::array<std::uint16_t, 10> Distances{10, 20, 30, 40, 50, 60, 70, 80, 90, 65535};
const std::array<std::int16_t, 10> Reflections{-1, 2, -3, 4, -5, 6, -7, 8, -9, -32768};

// One block kind: how to add it to a transfer and what the measurement holds
// once it is decoded.
struct BlockCase {
    MeasurementKind kind;
    std::function<void(TransferBuilder&)> add;
    std::function<void(const Meres&)> check;
};

// A failed ASSERT returns only from this helper; the caller's other checks still run.
void CheckTdr(const TdrBlock* block)
{
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->length, 22);
    EXPECT_EQ(block->velocity, 6700);
    EXPECT_EQ(block->distance, Distances);
    EXPECT_EQ(block->reflection, Reflections);
}

// These cases serve both modes. The line-voltage block is added only in fault-finding mode,
// because a qualification bit 13 brings no block.
std::vector<BlockCase> BlockCases()
{
    std::vector<BlockCase> cases = {
        {Kind::Insulation, [](TransferBuilder& t) { t.Insulation(-200, 1000, 2000, 65535, 77); },
         [](const Meres& m) {
             ASSERT_NE(m.insulation, nullptr);
             EXPECT_EQ(m.insulation->length, 6);
             EXPECT_EQ(m.insulation->reserved, 77);
             EXPECT_EQ(m.insulation->riAB, 1000);
             EXPECT_EQ(m.insulation->riAE, 2000);
             EXPECT_EQ(m.insulation->riBE, 65535);
             // The insulation and loop limits are held as sent, unlike the frequency kinds'
             // limits.
             EXPECT_EQ(m.limit[Kind::Insulation], -200);
         }},
        {Kind::Loop, [](TransferBuilder& t) { t.Loop(1500, 300, 140, 160); },
         [](const Meres& m) {
             ASSERT_NE(m.loop, nullptr);
             EXPECT_EQ(m.loop->length, 5);
             EXPECT_EQ(m.loop->rAB, 300);
             EXPECT_EQ(m.loop->rA, 140);
             EXPECT_EQ(m.loop->rB, 160);
             EXPECT_EQ(m.limit[Kind::Loop], 1500);
         }},
        {Kind::Tdr, [](TransferBuilder& t) { t.Tdr(6700, Distances, Reflections); },
         [](const Meres& m) {
             CheckTdr(m.tdr.get());
             EXPECT_EQ(m.xtdr, nullptr);
         }},
        {Kind::Xtdr, [](TransferBuilder& t) { t.Tdr(6700, Distances, Reflections); },
         [](const Meres& m) {
             CheckTdr(m.xtdr.get());
             EXPECT_EQ(m.tdr, nullptr);
         }},
    };
    // Every frequency kind gets the same block: range 10..14 steps by 1, so there are 5 points and
    // the length is 5 + 5 = 10. Points and summary are tenths, except for the line impedance kind.
    // That kind's limit of -455 stays as sent, while the others' becomes -45, cut toward zero. The
    // lambda copies kind because the loop variable moves on.
    for (MeasurementKind kind = Kind::FirstFrequency; kind <= Kind::LastFrequency; ++kind) {
        cases.push_back({kind, [](TransferBuilder& t) { t.Frequency(-455, 10, 14, -123, {-10, 0, 5, 15, 32767}); },
                         [kind](const Meres& m) {
                             const FrequencyBlock* block = m.KindFrequencyBlock(kind);
                             ASSERT_NE(block, nullptr);
                             const double scale = kind == Kind::LineImpedance ? 1.0 : 0.1;
                             EXPECT_EQ(block->length, 10);
                             EXPECT_EQ(block->count, 5);
                             EXPECT_DOUBLE_EQ(block->start, 1.0);
                             EXPECT_DOUBLE_EQ(block->end, 1.4);
                             EXPECT_DOUBLE_EQ(block->step, 0.1);
                             EXPECT_DOUBLE_EQ(block->summary, -123 * scale);
                             ASSERT_EQ(block->points.size(), 5u);
                             const double sent[] = {-10, 0, 5, 15, 32767};
                             for (std::size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(block->points[i], sent[i] * scale);
                             EXPECT_EQ(block->diagram, nullptr);
                             EXPECT_EQ(m.limit[kind], kind == Kind::LineImpedance ? -455 : -45);
                         }});
    }
    return cases;
}

TEST_F(TransferTest, EveryBlockKindInFaultFindingMode)
{
    auto cases = BlockCases();
    cases.push_back({Kind::LineVoltage, [](TransferBuilder& t) { t.LineVoltage(-48, 0xC123, 50); },
                     [](const Meres& m) {
                         ASSERT_NE(m.lineVoltage, nullptr);
                         EXPECT_EQ(m.lineVoltage->length, 4);
                         EXPECT_EQ(m.lineVoltage->dc, -48);
                         EXPECT_EQ(m.lineVoltage->ac, 0xC123);
                         EXPECT_EQ(m.lineVoltage->frequency, 50);
                     }});
    // Each case also checks that the raw bytes, checksum included, are kept whole and that the
    // measurement is marked unsaved.
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        TransferBuilder transfer(FaultFinding(c.kind));
        c.add(transfer);
        auto m = Receive(transfer.Build());
        c.check(*m);
        // A fault-finding header carries the kind number, so header->kinds must equal it.
        EXPECT_EQ(m->header->kinds, c.kind);
        // Build is called again and gives the same bytes, because it leaves the body as it was.
        EXPECT_EQ(m->rawCount, static_cast<int>(transfer.Build().size()));
        EXPECT_EQ(m->raw, transfer.Build());
        EXPECT_TRUE(m->unsaved);
    }
}

TEST_F(TransferTest, EveryBlockKindInQualificationMode)
{
    for (const BlockCase& c : BlockCases()) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        // A single bit selects the one block that follows.
        TransferBuilder transfer(Qualification(Bit(c.kind)));
        c.add(transfer);
        auto m = Receive(transfer.Build());
        c.check(*m);
    }
}

TEST_F(TransferTest, QualificationDecodesTheMaskedKindsInAscendingOrder)
{
    const std::uint16_t all = 0x1FFE;  // kinds 1 to 12
    TransferBuilder transfer(Qualification(all));
    transfer.Insulation(10, 1, 2, 3).Loop(20, 4, 5, 6);
    // Kind k gets the range 10..10+k, which ends at most at 20, so it steps by 1 and has k + 1
    // points. Each decoded block's count then shows that it got its own block, in ascending kind
    // order.
    for (MeasurementKind kind = Kind::FirstFrequency; kind <= Kind::LastFrequency; ++kind)
        transfer.FrequencyRange(static_cast<std::int16_t>(kind * 10), 10, 10 + static_cast<std::uint16_t>(kind), 0);
    // Velocities 1 and 2 tell the two blocks apart: the first must go to TDR, kind 11, and the
    // second to XTDR, kind 12.
    transfer.Tdr(1, Distances, Reflections).Tdr(2, Distances, Reflections);
    auto m = Receive(transfer.Build());
    EXPECT_NE(m->insulation, nullptr);
    EXPECT_NE(m->loop, nullptr);
    for (MeasurementKind kind = Kind::FirstFrequency; kind <= Kind::LastFrequency; ++kind) {
        const FrequencyBlock* block = m->KindFrequencyBlock(kind);
        ASSERT_NE(block, nullptr) << kind;
        EXPECT_EQ(block->count, static_cast<int>(kind) + 1);
    }
    ASSERT_NE(m->tdr, nullptr);
    ASSERT_NE(m->xtdr, nullptr);
    EXPECT_EQ(m->tdr->velocity, 1);
    EXPECT_EQ(m->xtdr->velocity, 2);
}

TEST_F(TransferTest, QualificationMasks)
{
    {
        SCOPED_TRACE("bits 1, 3 and 13: insulation, then kind 3; bit 13 brings no block");
        TransferBuilder transfer(Qualification(Bit(1) | Bit(3) | Bit(13)));
        // The line-voltage block after kind 3 is sent but not decoded, and the transfer still
        // succeeds with those bytes left over.
        transfer.Insulation(1, 2, 3, 4).FrequencyRange(100, 10, 12, 0).LineVoltage(1, 2, 3);
        auto m = Receive(transfer.Build());
        EXPECT_NE(m->insulation, nullptr);
        EXPECT_NE(m->KindFrequencyBlock(3), nullptr);
        EXPECT_EQ(m->lineVoltage, nullptr);
    }
    {
        SCOPED_TRACE("none of bits 1 to 12: complete, without a block");
        // Bits 0, 13, 14 and 15 lie outside 1 to 12, so the transfer decodes as a header alone and
        // succeeds.
        TransferBuilder transfer(Qualification(Bit(0) | Bit(13) | Bit(14) | Bit(15)));
        auto m = Receive(transfer.Build());
        EXPECT_EQ(m->insulation, nullptr);
        EXPECT_EQ(m->lineVoltage, nullptr);
        for (const auto& block : m->frequencyBlocks) EXPECT_EQ(block, nullptr);
    }
    {
        SCOPED_TRACE("a damaged kind-2 block keeps kind 1 and stops the rest");
        DialogScript dialogs;
        dialogs.ExpectWarning(Damaged);
        TransferBuilder transfer(Qualification(Bit(1) | Bit(2) | Bit(3)));
        // The loop length is 6 where 5 is required. Insulation is already held, nothing after the
        // bad block is read, and the receive returns false.
        transfer.Insulation(1, 2, 3, 4).Loop(1, 2, 3, 4, 6).FrequencyRange(100, 10, 12, 0);
        auto m = Receive(transfer.Build(), false);
        EXPECT_NE(m->insulation, nullptr);
        EXPECT_EQ(m->loop, nullptr);
        EXPECT_EQ(m->KindFrequencyBlock(3), nullptr);
    }
}

TEST_F(TransferTest, HeaderFields)
{
    TransferHeader h = Qualification(Bit(1), Bit(1));
    h.memoryNumber = 65535;
    h.operatorHigh = 12;
    h.operatorLow = 34567;
    h.deviceName = "ABCDEFGHIJKLMN";  // 14 characters
    h.terminatingResistance = 6;
    TransferBuilder transfer(h);
    transfer.Insulation(1, 2, 3, 4);
    auto m = Receive(transfer.Build());
    EXPECT_EQ(m->header->memoryNumber, 65535);
    // 12 x 100000 + 34567 = 1234567.
    EXPECT_EQ(m->OperatorId(), 1234567u);
    EXPECT_EQ(m->header->qualification, 1);
    // The 14-byte name has no closing zero byte, so the text must stop at the end of the field.
    EXPECT_EQ(m->MeasurementNameText(), "ABCDEFGHIJKLMN");
    EXPECT_EQ(m->header->failedKinds, Bit(1));
    EXPECT_EQ(m->header->terminatingResistance, 6);
    EXPECT_EQ(m->MeasurementDateText(), "1998.11.30. 09:45");

    // High x 100000 + low wraps in 32 bits.
    h.operatorHigh = 65535;
    h.operatorLow = 65535;
    auto wrapped = Receive(TransferBuilder(h).Insulation(1, 2, 3, 4).Build());
    // 65535 x 100000 + 65535 = 6553565535, and 6553565535 - 4294967296 = 2258598239.
    EXPECT_EQ(wrapped->OperatorId(), static_cast<std::uint32_t>(65535u * 100000u + 65535u));
    EXPECT_EQ(wrapped->OperatorId(), 2258598239u);
}

TEST_F(TransferTest, AccentedDeviceNameArrivesAsWindows1250)
{
    // With no kinds and no blocks, only the header is decoded. The name's bytes arrive in
    // Windows-1250 and are read back as UTF-8 text.
    TransferHeader h = Qualification(0);
    h.deviceName = "Szeged \xE1llom\xE1s";  // "Szeged állomás"
    auto m = Receive(TransferBuilder(h).Build());
    EXPECT_EQ(m->MeasurementNameText(), "Szeged állomás");
}

TEST_F(TransferTest, ReceivingEmptiesTheQueueThenWaitsThenReads)
{
    auto m = Receive(TransferBuilder(FaultFinding(Kind::Loop)).Loop(1, 2, 3, 4).Build());
    // Copying the calls into a vector compares the whole order at once, so a missing, repeated or
    // extra call also fails.
    const std::vector<std::string> calls(link.calls.begin(), link.calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"flush", "wait", "read"}));
}

// Each refusal shows exactly one message and returns false.
TEST_F(TransferTest, EveryFailureWithItsMessage)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedLink&)> prepare;
        bool warning;
        const char* message;
        std::function<void(const Meres&)> check = {};
    };
    // sending returns a prepare step that copies the bytes into the link, so each case owns its
    // transfer.
    const auto sending = [](Bytes transfer) { return [transfer](ScriptedLink& l) { l.waiting = transfer; }; };
    const auto bytes = [](std::size_t n) { return Bytes(n, 0); };
    Bytes wrongChecksum = TransferBuilder(FaultFinding(Kind::Loop)).Loop(1, 2, 3, 4).Build();
    // Flips the lowest bit of the checksum's high byte, which changes the checksum by 256 and
    // leaves every other byte alone.
    wrongChecksum.back() ^= 1;
    // A matching checksum over too few bytes for a header: 18 bytes.
    const Bytes shortBody(16, 1);
    // 16 body bytes plus the checksum word: the count is even and the checksum matches, yet the
    // transfer is shorter than the 34-byte header. A bare 16 bytes with no checksum counts as no
    // data instead.
    Bytes shortHeader = shortBody;
    AppendWord(shortHeader, TransferChecksum(shortBody));
    // Damaged blocks and a bad checksum: the checksum is looked at first.
    Bytes damagedAndWrongChecksum = TransferBuilder(FaultFinding(Kind::Loop)).Loop(1, 2, 3, 4, 9).Build();
    damagedAndWrongChecksum.back() ^= 1;
    // A whole header but a block cut short; the checksum still matches.
    Bytes cutLoop = TransferBuilder(FaultFinding(Kind::Loop)).Words({5, 1, 2}).Build();
    // Length 10 claims five points after the five fixed words, but only two points follow.
    Bytes cutFrequency = TransferBuilder(FaultFinding(4)).Frequency(1, 10, 14, 0, {1, 2}, 10).Build();
    // A whole fault-finding header for TDR with no block after it.
    Bytes noBlock = TransferBuilder(FaultFinding(Kind::Tdr)).Build();

    // Only "nothing came" and the bare 16 bytes are information; every other refusal is a warning.
    // 17 bytes is both odd and below the minimum, and the odd-count message wins. The 3..1100
    // range steps by 10 over 1097, which is 109.7 steps, so 110 points fail. The length-4 case has
    // start 12 above end 10 and one extra word. Kinds 0 and 14 fall outside 1 to 13.
    const Case cases[] = {
        {"read failure",
         [](ScriptedLink& l) {
             // A read result of -1 makes the read fail; the message joins the fixed text and the
             // link's error text with a line break.
             l.readResult = -1;
             l.lastError = "Read: Input/output error";
         },
         true, "Nem sikerült olvasni a soros portról:\nRead: Input/output error"},
        {"odd count, tested before the minimum", sending(bytes(17)), true, Damaged},
        {"odd count of 35 bytes", sending(bytes(35)), true, Damaged},
        {"nothing came", sending({}), false, "Nem érkezett mérési adat."},
        {"16 bytes", sending(bytes(16)), false, "Nem érkezett mérési adat."},
        {"wrong checksum", sending(wrongChecksum), true, "Ellenőrző összeg hiba !"},
        {"wrong checksum before a damaged block", sending(damagedAndWrongChecksum), true, "Ellenőrző összeg hiba !"},
        {"insulation length", sending(TransferBuilder(FaultFinding(1)).Insulation(1, 2, 3, 4, 0, 5).Build()), true,
         Damaged, [](const Meres& m) { EXPECT_EQ(m.insulation, nullptr); }},
        {"loop length", sending(TransferBuilder(FaultFinding(2)).Loop(1, 2, 3, 4, 6).Build()), true, Damaged,
         [](const Meres& m) { EXPECT_EQ(m.loop, nullptr); }},
        {"frequency points do not match the range",
         sending(TransferBuilder(FaultFinding(3)).Frequency(1, 3, 1100, 0, std::vector<std::int16_t>(110)).Build()),
         true, Damaged, [](const Meres& m) { EXPECT_EQ(m.KindFrequencyBlock(3), nullptr); }},
        {"frequency length below 5",
         sending(TransferBuilder(FaultFinding(5)).Frequency(1, 12, 10, 0, {}, 4).Words({0}).Build()), true, Damaged,
         [](const Meres& m) { EXPECT_EQ(m.KindFrequencyBlock(5), nullptr); }},
        {"TDR length", sending(TransferBuilder(FaultFinding(11)).Tdr(1, Distances, Reflections, 21).Build()), true,
         Damaged, [](const Meres& m) { EXPECT_EQ(m.tdr, nullptr); }},
        {"XTDR length", sending(TransferBuilder(FaultFinding(12)).Tdr(1, Distances, Reflections, 23).Build()), true,
         Damaged, [](const Meres& m) { EXPECT_EQ(m.xtdr, nullptr); }},
        {"line voltage length", sending(TransferBuilder(FaultFinding(13)).LineVoltage(1, 2, 3, 3).Build()), true,
         Damaged, [](const Meres& m) { EXPECT_EQ(m.lineVoltage, nullptr); }},
        {"fault-finding kind 0", sending(TransferBuilder(FaultFinding(0)).Loop(1, 2, 3, 4).Build()), true, Damaged},
        {"fault-finding kind 14", sending(TransferBuilder(FaultFinding(14)).Loop(1, 2, 3, 4).Build()), true, Damaged},
        {"header past the received bytes", sending(shortHeader), true, Damaged,
         [](const Meres& m) { EXPECT_EQ(m.header->memoryNumber, 0); }},
        {"block past the received bytes", sending(cutLoop), true, Damaged,
         [](const Meres& m) { EXPECT_EQ(m.loop, nullptr); }},
        {"frequency points past the received bytes", sending(cutFrequency), true, Damaged,
         [](const Meres& m) { EXPECT_EQ(m.KindFrequencyBlock(4), nullptr); }},
        {"no block after the header", sending(noBlock), true, Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The link is reset for each case, so a read error or leftover bytes cannot carry over.
        // The dialog script made after prepare takes over from the fixture's.
        link = ScriptedLink{};
        c.prepare(link);
        auto m = std::make_unique<Meres>();
        DialogScript dialogs;
        if (c.warning)
            dialogs.ExpectWarning(c.message);
        else
            dialogs.ExpectInformation(c.message);
        EXPECT_FALSE(m->ReceiveMeasurement());
        // Exactly one message per refusal.
        EXPECT_EQ(dialogs.Shown().size(), 1u);
        if (c.check) c.check(*m);
    }
}

// Each refusal of a block leaves its diagnostic line in the log.
TEST_F(TransferTest, DamagedBlocksLogTheirDiagnosticLine)
{
    LogLineCapture log;
    // The same 18-byte transfer as in the failure cases: the checksum matches, but the header does
    // not fit.
    const Bytes shortBody(16, 1);
    Bytes shortHeader = shortBody;
    AppendWord(shortHeader, TransferChecksum(shortBody));
    struct Case {
        Bytes transfer;
        const char* line;
    };
    // XTDR with a wrong length logs the same text as TDR. The kind-6 range 10..20 needs 11 points,
    // but only 2 are sent. Kind 0 with no block logs the unknown kind.
    const Case cases[] = {
        {TransferBuilder(FaultFinding(1)).Insulation(1, 2, 3, 4, 0, 5).Build(),
         "Olvasasi hiba: Szigetelesi ellenallas adatblokk hossza nem 6"},
        {TransferBuilder(FaultFinding(2)).Loop(1, 2, 3, 4, 6).Build(),
         "Olvasasi hiba: Hurokellenallas adatblokk hossza nem 5"},
        {TransferBuilder(FaultFinding(11)).Tdr(1, Distances, Reflections, 21).Build(),
         "Olvasasi hiba: A TDR hibahely hossza nem 22"},
        {TransferBuilder(FaultFinding(12)).Tdr(1, Distances, Reflections, 21).Build(),
         "Olvasasi hiba: A TDR hibahely hossza nem 22"},
        {TransferBuilder(FaultFinding(13)).LineVoltage(1, 2, 3, 5).Build(),
         "Olvasasi hiba: A vonali feszultseg hossza nem 4"},
        {TransferBuilder(FaultFinding(6)).Frequency(1, 10, 20, 0, {1, 2}).Build(),
         "Olvasasi hiba: freqkvenciafuggo adatblokk sertult"},
        {shortHeader, "Olvasasi hiba: a fejlec nem fer el a kapott 18 bajtban (0. bajttol)"},
        {TransferBuilder(FaultFinding(0)).Build(), "Olvasasi hiba: ismeretlen meresfajta: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The log is cleared before each case, so exactly one line is expected per refusal.
        log.Clear();
        DialogScript dialogs;
        dialogs.ExpectWarning(Damaged);
        Receive(c.transfer, false);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(TransferTest, StepRuleAndPointCount)
{
    struct Case {
        std::uint16_t start, end;
        int points;
        bool accepted;
        double step;  // kHz
    };
    // Start and end are in 0.1 kHz, and step is the expected step in kHz. 100..2200 steps by 100:
    // 2100 / 100 + 1 = 22 points at 10 kHz. 1..641 steps by 10: 640 / 10 + 1 = 65 points. 3..1100
    // steps by 10 over 1097, which is 109.7 steps, so neither 110 nor 111 points fit. 0..2000
    // needs 201 points, not 200.
    const Case cases[] = {
        {100, 2200, 22, true, 10},    // above 2000: step 100
        {0, 2000, 201, true, 1},      // exactly 2000: step 10
        {0, 2100, 22, true, 10},      // above 2000
        {0, 200, 201, true, 0.1},     // exactly 200: step 1
        {0, 210, 22, true, 1},        // just above 200
        {1, 641, 65, true, 1},        // 64.000000000000001 in kHz, 65 points in integers
        {3, 1100, 110, false, 0},     // 109.7 steps
        {3, 1100, 111, false, 0},
        {0, 2000, 200, false, 0},
        {10, 10, 1, true, 0.1},       // one point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " with " << c.points << " points");
        std::vector<std::int16_t> points(static_cast<std::size_t>(c.points), 7);
        TransferBuilder transfer(FaultFinding(Kind::InsertionLoss));
        transfer.Frequency(0, c.start, c.end, 0, points);
        // The script is made only for refused cases, so an accepted case that shows any message
        // still fails through noUnexpectedDialog.
        std::optional<DialogScript> dialogs;
        if (!c.accepted) dialogs.emplace().ExpectWarning(Damaged);
        auto m = Receive(transfer.Build(), c.accepted);
        const FrequencyBlock* block = m->KindFrequencyBlock(Kind::InsertionLoss);
        if (!c.accepted) {
            EXPECT_EQ(block, nullptr);
            continue;
        }
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->count, c.points);
        EXPECT_DOUBLE_EQ(block->step, c.step);
        // Start and end come out scaled by 0.1, into kHz.
        EXPECT_DOUBLE_EQ(block->start, c.start * 0.1);
        EXPECT_DOUBLE_EQ(block->end, c.end * 0.1);
    }
}

TEST_F(TransferTest, LimitsAreTruncatedTowardZero)
{
    struct Case {
        MeasurementKind kind;
        std::int16_t sent;
        std::int16_t held;
    };
    // Tenths are cut toward zero, not rounded or floored: -455 becomes -45, -9 becomes 0 and
    // -32768 becomes -3276. Kind 8 keeps its limit as sent.
    const Case cases[] = {
        {3, -455, -45}, {3, 455, 45}, {7, -9, 0}, {10, 32767, 3276}, {4, -32768, -3276}, {8, -455, -455},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " limit " << c.sent);
        // The range 10..11 gives two points, a valid block for each kind.
        auto m = Receive(TransferBuilder(Qualification(Bit(c.kind))).FrequencyRange(c.sent, 10, 11, 0).Build());
        EXPECT_EQ(m->limit[c.kind], c.held);
        // Both the field and KindLimit must give the truncated value.
        EXPECT_EQ(m->KindLimit(c.kind), c.held);
    }
}

TEST_F(TransferTest, ChecksumWrapsAt16Bits)
{
    TransferHeader h = FaultFinding(Kind::Loop);
    // All-ones words push the sum past 65535, so only a checksum cut to 16 bits matches.
    h.memoryNumber = 0xFFFF;
    h.operatorHigh = 0xFFFF;
    h.operatorLow = 0xFFFF;
    const Bytes transfer = TransferBuilder(h).Loop(-1, 0xFFFF, 0xFFFF, 0xFFFF).Build();
    // Checksum computed here from the words, independently of the builder.
    std::uint32_t sum = 0;
    // The checksum word itself is left out of the sum, and the word count is added afterwards, as
    // in TransferChecksum.
    const std::size_t words = (transfer.size() - 2) / 2;
    for (std::size_t i = 0; i < words; ++i) sum += transfer[2 * i] | (transfer[2 * i + 1] << 8);
    sum += static_cast<std::uint32_t>(words);
    EXPECT_EQ(transfer[transfer.size() - 2] | (transfer.back() << 8), static_cast<int>(sum & 0xFFFF));
    auto m = Receive(transfer);
    EXPECT_EQ(m->header->memoryNumber, 0xFFFF);
}

TEST_F(TransferTest, ReadsAtMostOneTransferOfBytes)
{
    TransferBuilder transfer(Qualification(0));
    Bytes sent = transfer.Build();
    // 6000 bytes are offered, more than one transfer may hold, and the zeros after the checksum
    // are read as part of the transfer.
    sent.resize(6000, 0);
    DialogScript dialogs;
    dialogs.ExpectWarning("Ellenőrző összeg hiba !");
    auto m = Receive(sent, false);
    // MaxTransferBytes bytes are read and 1000 bytes stay queued, so MaxTransferBytes is 5000
    // here. The last word read is padding rather than the checksum, hence the checksum warning.
    EXPECT_EQ(m->rawCount, MaxTransferBytes);
    EXPECT_EQ(link.waiting.size(), 1000u);
}

}  // namespace
