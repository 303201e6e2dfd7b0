// The report's value texts: coded resistances, terminating resistors, the line
// voltage's divisor, the comment as shown and the spreadsheet conversion.
#include <gtest/gtest.h>

#include <string>

#include "report/ReportValues.h"
#include "support/MeasurementFakes.h"

namespace {

// One decoding case: the raw 16-bit code and the value and unit texts expected, with the unit's
// trailing blanks compared exactly.
struct ResistanceCase {
    std::uint16_t code;
    const char* value;
    const char* unit;
};

TEST(ReportValues, ResistanceCodesGiveTheirTextAndUnit)
{
    // The top two bits pick the unit in these cases: 0x8000 gives megaohms in tenths, so 0x8000 +
    // 1234 reads 123.4, 0x4000 gives whole kiloohms, and no top bit gives ohms.
    const ResistanceCase cases[] = {
        {0xA70F, ">999.9", "[MOhm] "},
        {0x8000, "<0.1", "[MOhm]  "},
        {0x8000 + 1234, "123.4", "[MOhm]"},
        {0xC000 + 15, "1.5", "[MOhm]"},  // both bits: megaohms
        {0x4000 + 56, "56", "[kOhm]"},
        {789, "789", "[Ohm]"},
        {0, "0", "[Ohm]"},
    };
    for (const ResistanceCase& c : cases) {
        const CodedResistance r = DecodeResistance(c.code);
        EXPECT_EQ(r.value, c.value) << std::hex << c.code;
        EXPECT_EQ(r.unit, c.unit) << std::hex << c.code;
    }
}

TEST(ReportValues, TerminatingResistorsByCode)
{
    const char* expected[] = {" - ", "75 [Ohm]", "100 [Ohm]", "120 [Ohm]", "135 [Ohm]",
                              "150 [Ohm]", "600 [Ohm]", " - "};
    // Codes 1 to 6 name a resistor, while 0, 7 and any code past the table, such as 0xFFFF, give
    // the dash text.
    for (std::uint16_t code = 0; code < 8; ++code) EXPECT_EQ(TerminatingResistanceText(code), expected[code]) << code;
    EXPECT_EQ(TerminatingResistanceText(0xFFFF), " - ");
}

TEST(ReportValues, LineVoltageRangeCodes)
{
    // The top two bits choose the divisor: 00 gives 1000, 01 gives 100, 10 gives 10 and 11 gives
    // 1.
    EXPECT_EQ(LineVoltageDivisor(0x0000 | 1234), 1000);
    EXPECT_EQ(LineVoltageDivisor(0x4000 | 1234), 100);
    EXPECT_EQ(LineVoltageDivisor(0x8000 | 1234), 10);
    EXPECT_EQ(LineVoltageDivisor(0xC000 | 1234), 1);
    // Only the low 14 bits are the value, so 0x8000|1234 gives 1234 and 0xFFFF gives 0x3FFF.
    EXPECT_EQ(LineVoltageAcValue(0x8000 | 1234), 1234);
    EXPECT_EQ(LineVoltageAcValue(0xFFFF), 0x3FFF);
}

struct MemoCase {
    std::string memo;
    std::string screen;
    std::string paper;
};

TEST(ReportValues, TheCommentIsCutAtSeventyCharactersNeverInsideOne)
{
    const std::string a69(69, 'a');
    const std::string a70(70, 'a');
    // Seventy two-byte letters, so a cut counted in bytes would split one.
    const std::string o70 = [] {
        std::string s;
        for (int i = 0; i < 70; ++i) s += "ő";
        return s;
    }();
    // Texts of 70 or more characters are cut to 70 and get three dots, and 69 stay whole. The
    // screen form turns CR LF, CR and LF each into LF, and the paper form turns each into a blank.
    const MemoCase cases[] = {
        {"", "", ""},
        {a69, a69, a69},
        {a70, a70 + "...", a70 + "..."},
        {std::string(100, 'b'), std::string(70, 'b') + "...", std::string(70, 'b') + "..."},
        {o70 + "ű", o70 + "...", o70 + "..."},  // 70 two-byte letters kept whole
        {"első\r\nmásodik\rharmadik\nnegyedik", "első\nmásodik\nharmadik\nnegyedik",
         "első második harmadik negyedik"},
        // A line break counts as one character.
        {std::string(68, 'c') + "\r\nd", std::string(68, 'c') + "\nd...", std::string(68, 'c') + " d..."},
    };
    for (const MemoCase& c : cases) {
        EXPECT_EQ(ScreenMemoText(c.memo).Std(), c.screen) << c.memo;
        EXPECT_EQ(PaperMemoText(c.memo).Std(), c.paper) << c.memo;
    }
}

struct SpreadsheetCase {
    std::string body;
    std::string expected;
};

TEST(ReportValues, SpreadsheetTextHasCommasAndTabsWhereRunsOfBlanksEnd)
{
    // Each dot after the header becomes a comma, and the last blank of a run of three or more
    // becomes a tab. Two blanks, tabs and line breaks stay.
    const SpreadsheetCase cases[] = {
        {"12.5   -3.4", "12,5  \t-3,4"},
        {"        25.0", "       \t25,0"},
        {"a  b", "a  b"},                                   // two blanks stay
        {"Min.-Max. érték  [Ohm]", "Min,-Max, érték  [Ohm]"},
        {"1.0\t2.0\n", "1,0\t2,0\n"},                       // TABs stay
        {"x     \n", "x    \t\n"},                          // a line break is no blank
        {"0.3   0.0        0.8   1.0", "0,3  \t0,0       \t0,8  \t1,0"},
    };
    for (const SpreadsheetCase& c : cases) {
        // The header's dots stay points because the conversion starts at header.size().
        const std::string header = "KDV 1998.11.30. ";
        std::string text = header + c.body;
        ConvertToSpreadsheet(text, header.size());
        EXPECT_EQ(text, header + c.expected) << c.body;
    }
}

TEST(ReportValues, CharacterPositionsCountALineBreakOnce)
{
    // ő takes bytes 0 and 1, CR LF 2 and 3, a 4, b 5, LF 6 and c 7. So character 1, the line
    // break, starts at byte 2, character 5 at byte 7, and a position past the end gives the size.
    const std::string text = "ő\r\nab\nc";
    EXPECT_EQ(BytePositionOfCharacter(text, 0), 0u);
    EXPECT_EQ(BytePositionOfCharacter(text, 1), 2u);
    EXPECT_EQ(BytePositionOfCharacter(text, 2), 4u);
    EXPECT_EQ(BytePositionOfCharacter(text, 5), 7u);
    EXPECT_EQ(BytePositionOfCharacter(text, 99), text.size());
}

}  // namespace
