// What the report says: the header, every section and the verdicts, as text,
// in their fonts and with their tab stops; the spreadsheet text beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/WRichText.h"
#include "report/ReportValues.h"
#include "support/ReportFixtures.h"

namespace {

// Ten TDR distances in metres; 40000 is printed in full.
const std::array<std::uint16_t, 10> Distances{100, 40000, 300, 400, 500, 600, 700, 800, 900, 1000};

std::string ScreenText(Record& record)
{
    return record.rtb->PlainText().Std();
}

// The spreadsheet text with carriage returns dropped, so the expectations can use \n alone.
std::string CopyText(Record& record)
{
    std::string text = record.textb->Text().Std();
    std::string out;
    for (const char c : text)
        if (c != '\r') out += c;
    return out;
}

// The body: what follows the header.
std::string Body(Record& record)
{
    // Checks that the view opens with the fault-finding header. min keeps substr in range when the
    // text is shorter than the header, since substr past the end throws.
    const std::string text = ScreenText(record);
    const std::string header = FaultFindingHeaderText();
    EXPECT_EQ(text.substr(0, header.size()), header);
    return text.substr(std::min(header.size(), text.size()));
}

// The name labels the test through the name generator below and through PrintTo; body is all the
// text after the header.
struct SectionCase {
    const char* name;
    Bytes transfer;
    std::string body;
};

// gtest finds PrintTo by argument-dependent lookup and prints the case's name instead of its
// bytes.
void PrintTo(const SectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class FaultFindingSection : public testing::TestWithParam<SectionCase> {
protected:
    ReportFixture fixture;
};

TEST_P(FaultFindingSection, ShowsTheHeaderAndItsOneSection)
{
    Record& record = fixture.Open(GetParam().transfer);
    EXPECT_EQ(Body(record), GetParam().body);
}

// Builds a fault-finding transfer for one kind; the callback adds its blocks to the builder before
// Build.
Bytes FaultFinding(MeasurementKind kind, const std::function<void(TransferBuilder&)>& blocks)
{
    TransferBuilder b(FaultFindingHeader(kind));
    blocks(b);
    return b.Build();
}

// Fault finding prints - for every limit. In Insulation the top two bits of a resistance pick the
// range: 0x8000 is MOhm with one decimal (1234 gives 123.4), 0x4000 is kOhm, none is Ohm, and the
// headings follow. In Loop, 0xA70F holds 9999 in the low bits and shows >999.9, while zero MOhm
// shows <0.1. Frequencies, summaries and points are in tenths: the first extreme wins, one point
// gives no table, and no points give - for the frequency. TDR lists entries in tenths of a percent
// and stops at the first below 1%, even if larger ones follow.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FaultFindingSection,
    testing::Values(
        SectionCase{"Insulation",
                    FaultFinding(Kind::Insulation, [](TransferBuilder& b) { b.Insulation(50, 0x8000 + 1234, 0x4000 + 56, 789); }),
                    "\n\nSzigetelési ellenállás\n"
                    "Ri a-b [MOhm]\tRi a-e [kOhm]\tRi b-e [Ohm]\tHatárérték  [MOhm]\n"
                    "123.4\t56\t789\t-\n"},
        SectionCase{"Loop",
                    FaultFinding(Kind::Loop, [](TransferBuilder& b) { b.Loop(50, 0xA70F, 0x8000, 12); }),
                    "\n\nHurokellenállás\n"
                    "R a+b [MOhm] \tR a [MOhm]  \tR b [Ohm]\tHatárérték  [Ohm]\n"
                    ">999.9\t<0.1\t12\t-\n"},
        SectionCase{"InsertionLossFirstMaximumKeepsItsFraction",
                    FaultFinding(Kind::InsertionLoss, [](TransferBuilder& b) { b.Frequency(35, 3, 7, 155, {10, 20, 55, 55, 30}); }),
                    "\n\nBeiktatási csillapítás\n"
                    "Frekvencia [kHz]\tMaximum érték  [dB]\tFrekvencia [kHz]\tHatárérték  [dB]\n"
                    "0.3 - 0.7\t15.5\t0.5 [kHz]\t-\n"
                    "Lezáró ellenállás : 75 [Ohm]\n"
                    "\nÉrtékek : \n"
                    "0.3   1.0        0.4   2.0        0.5   5.5        0.6   5.5        0.7   3.0\n"},
        SectionCase{"LineNoiseHasNoThirdColumnAndANoiseBandwidth",
                    FaultFinding(Kind::LineNoise, [](TransferBuilder& b) { b.Frequency(0, 10, 12, -420, {-500, -400, -450}); }),
                    "\n\nVonali zaj\n"
                    "Frekvencia [kHz]\tIntegrált zaj  [dBm]\t\tHatárérték  [dBm]\n"
                    "1.0 - 1.2\t-42.0\t\t-\n"
                    "Zaj sávszélesség : 0.1 [kHz]\n"
                    "Lezáró ellenállás : 75 [Ohm]\n"
                    "\nÉrtékek : \n"
                    "1.0   -50.0        1.1   -40.0        1.2   -45.0\n"},
        SectionCase{"FarEndCrosstalkFirstMinimumAtTheLowerFrequency",
                    FaultFinding(Kind::FarEndCrosstalk, [](TransferBuilder& b) { b.Frequency(0, 10, 13, 200, {300, 200, 200, 400}); }),
                    "\n\nTávolvégi áthallás\n"
                    "Frekvencia [kHz]\tMinimum érték  [dB]\tFrekvencia [kHz]\tHatárérték  [dB]\n"
                    "1.0 - 1.3\t20.0\t1.1 [kHz]\t-\n"
                    "Lezáró ellenállás : 75 [Ohm]\n"
                    "\nÉrtékek : \n"
                    "1.0   30.0        1.1   20.0        1.2   20.0        1.3   40.0\n"},
        SectionCase{"LineImpedanceShowsSmallestAndLargest",
                    FaultFinding(Kind::LineImpedance, [](TransferBuilder& b) { b.Frequency(0, 10, 12, 135, {120, 155, 130}); }),
                    "\n\nVonali impedancia\n"
                    "Frekvencia [kHz]\tÁtlag érték  [Ohm]\tMin.-Max. érték  [Ohm]\tHatárérték  [Ohm]\n"
                    "1.0 - 1.2\t135.0\t120.0 - 155.0\t-\n"
                    "Lezáró ellenállás : 75 [Ohm]\n"
                    "\nÉrtékek : \n"
                    "1.0   120.0        1.1   155.0        1.2   130.0\n"},
        SectionCase{"OnePointGivesNoTable",
                    FaultFinding(Kind::SignalToNoise, [](TransferBuilder& b) { b.Frequency(0, 300, 300, 250, {250}); }),
                    "\n\nJel/zaj viszony\n"
                    "Frekvencia [kHz]\tMinimum érték  [dB]\tFrekvencia [kHz]\tHatárérték  [dB]\n"
                    "30.0 - 30.0\t25.0\t30.0 [kHz]\t-\n"
                    "Zaj sávszélesség : 1.0 [kHz]\n"
                    "Lezáró ellenállás : 75 [Ohm]\n"},
        SectionCase{"ABlockWithoutPointsShowsADash",
                    FaultFinding(Kind::ReturnLoss, [](TransferBuilder& b) { b.Frequency(0, 10, 9, 100, {}); }),
                    "\n\nReflexiós csillapítás\n"
                    "Frekvencia [kHz]\tMinimum érték  [dB]\tFrekvencia [kHz]\tHatárérték  [dB]\n"
                    "1.0 - 0.9\t10.0\t-\t-\n"
                    "Lezáró ellenállás : 75 [Ohm]\n"},
        SectionCase{"TdrStopsAtTheFirstEntryBelowOnePercent",
                    FaultFinding(Kind::Tdr, [](TransferBuilder& b) { b.Tdr(6543, Distances, {25, -12, 5, 30, 40, 0, 0, 0, 0, 0}); }),
                    "\n\n\nTDR hibahely\n"
                    "\t100 m\t2.5 %\n"
                    "\t40000 m\t-1.2 %\n"
                    "\nRelatív terjedési sebesség: 0.6543 \n"
                    "Lezáró ellenállás : 75 [Ohm]\n"},
        SectionCase{"TdrShowsOnePercentExactlyAndAtMostTen",
                    FaultFinding(Kind::Tdr, [](TransferBuilder& b) { b.Tdr(10000, Distances, {10, -10, 123, -15, 10, 10, 10, 10, 10, 999}); }),
                    "\n\n\nTDR hibahely\n"
                    "\t100 m\t1.0 %\n\t40000 m\t-1.0 %\n\t300 m\t12.3 %\n\t400 m\t-1.5 %\n\t500 m\t1.0 %\n"
                    "\t600 m\t1.0 %\n\t700 m\t1.0 %\n\t800 m\t1.0 %\n\t900 m\t1.0 %\n\t1000 m\t99.9 %\n"
                    "\nRelatív terjedési sebesség: 1.0000 \n"
                    "Lezáró ellenállás : 75 [Ohm]\n"},
        SectionCase{"XtdrWithoutEntries",
                    FaultFinding(Kind::Xtdr, [](TransferBuilder& b) { b.Tdr(7000, Distances, {9, 30, 0, 0, 0, 0, 0, 0, 0, 0}); }),
                    "\n\n\nXTDR hibahely\n"
                    "Nem volt 1% feletti hibahely.\n"
                    "Relatív terjedési sebesség: 0.7000 \n"
                    "Lezáró ellenállás : 75 [Ohm]\n"},
        SectionCase{"LineVoltageDividesByTheAcRange",
                    FaultFinding(Kind::LineVoltage, [](TransferBuilder& b) { b.LineVoltage(-1234, 0x8000 | 1234, -50); }),
                    "\n\n\nVonali feszültség\n"
                    "\tDC fesz: \t-123.400 V\n"
                    "\tAC fesz: \t123.400 Vpp\n"
                    "\tFreq.: \t-50 Hz\n"
                    "\n"}),
    [](const testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

struct VoltageCase {
    std::uint16_t range;
    const char* dc;
    const char* ac;
};

TEST(LineVoltageSection, EveryRangeCodeGivesItsDivisor)
{
    // The top two bits of the AC word select the divisor: 1000, 100, 10 or 1 for 0x0000 through
    // 0xC000. It applies to DC and AC alike, with three decimals, so -1234 / 10 = -123.400 V.
    const VoltageCase cases[] = {
        {0x0000, "-1.234 V", "1.234 Vpp"},
        {0x4000, "-12.340 V", "12.340 Vpp"},
        {0x8000, "-123.400 V", "123.400 Vpp"},
        {0xC000, "-1234.000 V", "1234.000 Vpp"},
    };
    for (const VoltageCase& c : cases) {
        ReportFixture fixture;
        Record& record = fixture.Open(FaultFinding(Kind::LineVoltage, [&](TransferBuilder& b) {
            // OR-ing keeps the AC magnitude 1234 in the low bits, under the range bits.
            b.LineVoltage(-1234, static_cast<std::uint16_t>(c.range | 1234), 50);
        }));
        const std::string body = Body(record);
        EXPECT_NE(body.find(std::string("\tDC fesz: \t") + c.dc + "\n"), std::string::npos) << body;
        EXPECT_NE(body.find(std::string("\tAC fesz: \t") + c.ac + "\n"), std::string::npos) << body;
        // The decoded measurement keeps the divisor that LineVoltageDivisor gives for the same
        // code.
        EXPECT_EQ(fixture.Measurement().lineVoltage->divisor, LineVoltageDivisor(c.range));
    }
}

// The table's rows after "Értékek : ".
std::string TableOf(Record& record)
{
    const std::string text = ScreenText(record);
    const std::size_t at = text.find("Értékek : \n");
    // Returns an empty string when there is no values heading, so a case that expects rows fails
    // on the comparison.
    return at == std::string::npos ? std::string() : text.substr(at + std::string("Értékek : \n").size());
}

struct TableCase {
    int points;
    std::string rows;
};

// There are ceil(n / 5) rows, and points run down each column before the next. 6 points make 2
// rows of 3 columns; 11 make 3 rows of 4 columns, the last column two long.
TEST(FrequencyTable, FillsFiveColumnsColumnByColumn)
{
    const TableCase cases[] = {
        {5, "1.0   0.0        1.1   0.1        1.2   0.2        1.3   0.3        1.4   0.4\n"},
        {6, "1.0   0.0        1.2   0.2        1.4   0.4\n"
            "1.1   0.1        1.3   0.3        1.5   0.5\n"},
        {7, "1.0   0.0        1.2   0.2        1.4   0.4        1.6   0.6\n"
            "1.1   0.1        1.3   0.3        1.5   0.5\n"},
        {11, "1.0   0.0        1.3   0.3        1.6   0.6        1.9   0.9\n"
             "1.1   0.1        1.4   0.4        1.7   0.7        2.0   1.0\n"
             "1.2   0.2        1.5   0.5        1.8   0.8\n"},
    };
    for (const TableCase& c : cases) {
        ReportFixture fixture;
        Record& record = fixture.Open(FaultFinding(Kind::NearEndCrosstalk, [&](TransferBuilder& b) {
            // No points are passed; the rows show the builder's values 0.0, 0.1 and so on, one per
            // tenth of a kHz from 1.0.
            b.FrequencyRange(0, 10, static_cast<std::uint16_t>(10 + c.points - 1), 0);
        }));
        EXPECT_EQ(TableOf(record), c.rows) << c.points << " points";
    }
}

TEST(FrequencyTable, PointsAlikeToTheShownDigitGiveNoTable)
{
    ReportFixture fixture;
    auto m = DecodedMeasurement(FaultFinding(Kind::LineImpedance, [](TransferBuilder& b) {
        b.Frequency(0, 10, 11, 15, {15, 15});
    }));
    // The index is the kind minus the first frequency kind. After decoding, the points become
    // 15.02 and 14.98, which both show as 15.0, so the table is left out and the min-max column
    // reads 15.0 - 15.0.
    m->frequencyBlocks[Kind::LineImpedance - Kind::FirstFrequency]->points = {15.02, 14.98};
    Record& record = fixture.Open(std::move(m));
    EXPECT_EQ(ScreenText(record).find("Értékek"), std::string::npos);
    EXPECT_NE(ScreenText(record).find("\t15.0 - 15.0\t"), std::string::npos);
}

struct ThirdColumnCase {
    MeasurementKind kind;
    const char* headings;
    const char* values;
};

TEST(FrequencySection, EveryKindHasItsSummaryAndThirdColumn)
{
    // Points 0.3, 0.1, 0.1, 0.5 from 1.0 kHz: minimum first at 1.1 kHz,
    // maximum at 1.3 kHz.
    const ThirdColumnCase cases[] = {
        {3, "Frekvencia [kHz]\tMaximum érték  [dB]\tFrekvencia [kHz]\tHatárérték  [dB]\n", "1.0 - 1.3\t0.9\t1.3 [kHz]\t"},
        {4, "Frekvencia [kHz]\tIntegrált zaj  [dBm]\t\tHatárérték  [dBm]\n", "1.0 - 1.3\t0.9\t\t"},
        {5, "Frekvencia [kHz]\tMinimum érték  [dB]\tFrekvencia [kHz]\tHatárérték  [dB]\n", "1.0 - 1.3\t0.9\t1.1 [kHz]\t"},
        {6, "Frekvencia [kHz]\tMinimum érték  [dB]\tFrekvencia [kHz]\tHatárérték  [dB]\n", "1.0 - 1.3\t0.9\t1.1 [kHz]\t"},
        {7, "Frekvencia [kHz]\tMinimum érték  [dB]\tFrekvencia [kHz]\tHatárérték  [dB]\n", "1.0 - 1.3\t0.9\t1.1 [kHz]\t"},
        {8, "Frekvencia [kHz]\tÁtlag érték  [Ohm]\tMin.-Max. érték  [Ohm]\tHatárérték  [Ohm]\n", "1.0 - 1.3\t9.0\t1.0 - 5.0\t"},
        {9, "Frekvencia [kHz]\tMinimum érték  [dB]\tFrekvencia [kHz]\tHatárérték  [dB]\n", "1.0 - 1.3\t0.9\t1.1 [kHz]\t"},
        {10, "Frekvencia [kHz]\tMinimum érték  [dB]\tFrekvencia [kHz]\tHatárérték  [dB]\n", "1.0 - 1.3\t0.9\t1.1 [kHz]\t"},
    };
    for (const ThirdColumnCase& c : cases) {
        ReportFixture fixture;
        // Qualification with a limit: 35 in whole units (kind 8 as sent).
        const std::int16_t limit = c.kind == Kind::LineImpedance ? 35 : 350;
        TransferBuilder b(QualificationHeader(static_cast<std::uint16_t>(1u << c.kind)));
        b.Frequency(limit, 10, 13, 9, {3, 1, 1, 5});
        Record& record = fixture.Open(b.Build());
        const std::string text = ScreenText(record);
        // The kind name, headings and values run straight into the limit 35.0. Kind 8 takes 35 and
        // the summary 9 in whole units, hence 9.0 and the min-max 1.0 - 5.0; the other kinds take
        // 350 and 9 in tenths.
        const std::string expected = KindName(c.kind).Std() + "\n" + c.headings + c.values + "35.0\n";
        EXPECT_NE(text.find(expected), std::string::npos) << c.kind << "\n" << text;
        // Only kinds 4, 9 and 10 add the noise bandwidth line, 0.1 kHz here.
        const bool bandwidth = c.kind == 4 || c.kind == 9 || c.kind == 10;
        EXPECT_EQ(text.find("Zaj sávszélesség : 0.1 [kHz]\n") != std::string::npos, bandwidth) << c.kind;
        // Every kind ends on the terminating resistor line, followed by the verdict JÓ.
        EXPECT_NE(text.find("Lezáró ellenállás : 75 [Ohm]\nA mérés eredménye: JÓ\n"), std::string::npos) << c.kind;
    }
}

TEST(TerminatingResistor, EveryCodeInTheFrequencyAndTdrSections)
{
    // Codes 1 to 6 name a resistance; 0 and 7 print a dash.
    const char* expected[] = {" - ", "75 [Ohm]", "100 [Ohm]", "120 [Ohm]", "135 [Ohm]", "150 [Ohm]", "600 [Ohm]", " - "};
    for (std::uint16_t code = 0; code < 8; ++code) {
        ReportFixture fixture;
        TransferHeader h = QualificationHeader((1u << Kind::InsertionLoss) | (1u << Kind::Tdr));
        // Every code from 0 to 7 goes into the header; the transfer holds one insertion-loss point
        // and a TDR block with no entries.
        h.terminatingResistance = code;
        TransferBuilder b(h);
        b.Frequency(0, 10, 10, 0, {0}).Tdr(5000, Distances, {});
        Record& record = fixture.Open(b.Build());
        const std::string text = ScreenText(record);
        const std::string line = std::string("Lezáró ellenállás : ") + expected[code] + "\n";
        const std::size_t first = text.find(line);
        ASSERT_NE(first, std::string::npos) << code;
        // Searching again after the first hit finds a second line, so both the frequency section
        // and the TDR section show the code.
        EXPECT_NE(text.find(line, first + 1), std::string::npos) << code;
    }
}

TEST(RecordHeader, QualificationShowsDeviceOperatorAndVerdicts)
{
    ReportFixture fixture;
    TransferBuilder b(QualificationHeader((1u << Kind::Insulation) | (1u << Kind::Loop), 1u << Kind::Loop));
    b.Insulation(100, 789, 789, 789).Loop(1500, 12, 12, 12);
    Record& record = fixture.Open(b.Build(), "");
    // Only the loop, also set in the header's second mask, reads ROSSZ, and so does the summary
    // line. With no range bits, the resistances are in Ohm and the headings say so.
    EXPECT_EQ(ScreenText(record),
              "KDV-520 mérési jegyzőkönyv\n"
              "\nA mérés típusa: Minősítés\tA mérés ideje: 1998.11.30. 09:45"
              "\nA berendezés neve: ELOFIZETO ÁG 1\tA mérést végző azonosítója: 123456"
              "\nA mérés memória száma: 7"
              "\nA mérés összesített eredménye: ROSSZ"
              "\n\nMegjegyzés: \n"
              "\n\nSzigetelési ellenállás\n"
              "Ri a-b [Ohm]\tRi a-e [Ohm]\tRi b-e [Ohm]\tHatárérték  [MOhm]\n"
              "789\t789\t789\t100\n"
              "A mérés eredménye: JÓ\n"
              "\n\nHurokellenállás\n"
              "R a+b [Ohm]\tR a [Ohm]\tR b [Ohm]\tHatárérték  [Ohm]\n"
              "12\t12\t12\t1500\n"
              "A mérés eredménye: ROSSZ\n");
}

TEST(RecordHeader, AnOperatorAbove2To31PrintsUnsigned)
{
    ReportFixture fixture;
    TransferHeader h = QualificationHeader(1u << Kind::Loop);
    h.operatorHigh = 50000;  // 50000 x 100000 wraps past 2^31
    h.operatorLow = 1;
    TransferBuilder b(h);
    b.Loop(0, 1, 1, 1);
    Record& record = fixture.Open(b.Build());
    // The id is high × 100000 + low in 32-bit arithmetic: 5,000,000,000 wraps to 705,032,704, and
    // adding 1 gives 705,032,705, printed unsigned.
    const std::uint32_t id = static_cast<std::uint32_t>(50000u * 100000u + 1u);
    EXPECT_NE(ScreenText(record).find("azonosítója: " + std::to_string(id) + "\n"), std::string::npos);
}

TEST(RecordHeader, TheCommentKeepsItsLineBreaksAndIsCut)
{
    ReportFixture fixture;
    const std::string memo = "első sor\r\nmásodik sor " + std::string(70, 'x');
    Record& record = fixture.Open(FaultFinding(Kind::Loop, [](TransferBuilder& b) { b.Loop(0, 1, 1, 1); }), memo.c_str());
    // The memo's CRLF shows as a single line break, and the text is cut, dropping 21 of the 70
    // x's, with ... appended.
    const std::string shown = "első sor\nmásodik sor " + std::string(70 - 21, 'x') + "...";
    EXPECT_NE(ScreenText(record).find("\n\nMegjegyzés: " + shown + "\n\n\nHurokellenállás"), std::string::npos);
}

// Each run's text with its font: face, size, bold, underline.
std::string Runs(const WRichParagraph& paragraph)
{
    // Each run reads [face points flags]text, where points is twips / 20 and the flags are b, u
    // and i for bold, underline and italic; colour appears only when the colour is not automatic.
    std::string out;
    for (const WTextRun& run : paragraph.runs) {
        const WCharFormat& f = run.format;
        out += "[" + f.face.Std() + " " + std::to_string(f.sizeTwips / 20) + (f.bold ? " b" : "") +
               (f.underline ? " u" : "") + (f.italic ? " i" : "") + (f.autoColour ? "" : " colour") + "]" +
               run.text.Std();
    }
    return out;
}

TEST(RecordFormats, RolesHaveTheirFontsAndParagraphsTheirTabStops)
{
    ReportFixture fixture;
    TransferBuilder b(QualificationHeader(1u << Kind::Insulation));
    b.Insulation(100, 789, 789, 789);
    Record& record = fixture.Open(b.Build(), "");
    const WRichTextContent content = record.rtb->Content();
    // At least fifteen paragraphs, so the indexes up to 13 and the tab-stop loop reach the body.
    ASSERT_GE(content.paragraphs.size(), 15u);
    const std::string title = "[Arial 16 b]";
    const std::string label = "[Times New Roman 11 b]";
    const std::string value = "[Times New Roman 10]";
    const std::string heading = "[Times New Roman 12 b u]";
    // Paragraph indexes count empty paragraphs too: paragraph 1 is the blank line under the title,
    // and paragraph 2 holds the type and time.
    EXPECT_EQ(Runs(content.paragraphs[0]), title + "KDV-520 mérési jegyzőkönyv");
    EXPECT_EQ(Runs(content.paragraphs[2]),
              label + "A mérés típusa: " + value + "Minősítés" + label + "\tA mérés ideje: " + value + "1998.11.30. 09:45");
    // A verdict word such as JÓ takes the heading role, underlined, both in the summary and under
    // a section.
    EXPECT_EQ(Runs(content.paragraphs[5]), label + "A mérés összesített eredménye: " + heading + "JÓ");
    EXPECT_EQ(Runs(content.paragraphs[7]), label + "Megjegyzés: ");
    EXPECT_EQ(Runs(content.paragraphs[10]), heading + "Szigetelési ellenállás");
    EXPECT_EQ(Runs(content.paragraphs[12]), value + "789\t789\t789\t100");
    EXPECT_EQ(Runs(content.paragraphs[13]), label + "A mérés eredménye: " + heading + "JÓ");

    // Header paragraphs up to the comment at 4400 twips, the body at 2200,
    // 4400 and 6600 (the body's first paragraph is where the header ended).
    const std::vector<int> header{4400};
    const std::vector<int> body{2200, 4400, 6600};
    // Paragraphs 0 to 7 carry the header's single stop; paragraph 8 onward carries the body's
    // three.
    for (std::size_t p = 0; p < content.paragraphs.size(); ++p)
        EXPECT_EQ(content.paragraphs[p].tabStopsTwips, p < 8 ? header : body) << "paragraph " << p;
}

TEST(SpreadsheetText, TheBodyGetsCommasAndTabsTheHeaderStays)
{
    ReportFixture fixture;
    Record& record = fixture.Open(FaultFinding(Kind::LineImpedance, [](TransferBuilder& b) {
        // Impedance points are in whole units: -34 shows as -34,0, the low end of the min-max
        // range.
        b.Frequency(0, 3, 7, 135, {125, -34, 130, 140, 150});
    }));
    const std::string copy = CopyText(record);
    const std::string header = FaultFindingHeaderText();
    ASSERT_EQ(copy.substr(0, header.size()), header);  // the date keeps its points
    // In the body every decimal point becomes a comma, the Min.-Max. heading included, and table
    // cells are split by tabs with their padding kept.
    EXPECT_EQ(copy.substr(header.size()),
              "\n\nVonali impedancia\n"
              "Frekvencia [kHz]\tÁtlag érték  [Ohm]\tMin,-Max, érték  [Ohm]\tHatárérték  [Ohm]\n"
              "0,3 - 0,7\t135,0\t-34,0 - 150,0\t-\n"
              "Lezáró ellenállás : 75 [Ohm]\n"
              "\nÉrtékek : \n"
              "0,3  \t125,0       \t0,4  \t-34,0       \t0,5  \t130,0       \t0,6  \t140,0       \t0,7  \t150,0\n");
    // The view keeps its points.
    EXPECT_NE(ScreenText(record).find("0.3 - 0.7\t135.0"), std::string::npos);
}

}  // namespace

namespace {

// GetKindSummary sets the label and unit for any frequency kind. It returns that kind's block from
// the measurement given, or from the record's own measurement when the argument is null.
TEST(KindSummary, LabelUnitAndBlockOfAKindOfAnyMeasurement)
{
    ReportFixture fixture;
    TransferBuilder b(QualificationHeader(1u << Kind::FarEndCrosstalk));
    b.Frequency(0, 10, 11, 5, {1, 2});
    Record& record = fixture.Open(b.Build());
    auto other = DecodedMeasurement(FaultFinding(Kind::LineImpedance, [](TransferBuilder& t) {
        t.Frequency(0, 10, 10, 50, {50});
    }));

    WString label = "előző";
    WString unit;
    EXPECT_EQ(record.GetKindSummary(Kind::FarEndCrosstalk, label, unit, nullptr),
              fixture.Measurement().frequencyBlocks[Kind::FarEndCrosstalk - Kind::FirstFrequency].get());
    EXPECT_EQ(label, "Minimum érték ");
    EXPECT_EQ(unit, " [dB]");
    // A frequency kind with no block still sets the label and unit.
    EXPECT_EQ(record.GetKindSummary(Kind::InsertionLoss, label, unit, nullptr), nullptr);  // not measured
    EXPECT_EQ(label, "Maximum érték ");
    EXPECT_NE(record.GetKindSummary(Kind::LineImpedance, label, unit, other.get()), nullptr);
    EXPECT_EQ(label, "Átlag érték ");
    EXPECT_EQ(unit, " [Ohm]");
    // Loop gives null and writes neither output.
    EXPECT_EQ(record.GetKindSummary(Kind::Loop, label, unit, nullptr), nullptr);
    EXPECT_EQ(label, "Átlag érték ");  // left as it was
    EXPECT_EQ(unit, " [Ohm]");
    // other holds only line impedance, so line noise gives null while its label and unit are still
    // written.
    EXPECT_EQ(record.GetKindSummary(Kind::LineNoise, label, unit, other.get()), nullptr);
    EXPECT_EQ(label, "Integrált zaj ");
    EXPECT_EQ(unit, " [dBm]");
}

}  // namespace
