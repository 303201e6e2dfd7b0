// The sequence record as stored (its byte layout and codec), the editor's
// kind table, and the text of parameter values: which typed texts are
// refused and how held values are shown, under the C and a Hungarian locale.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "editor/ParameterText.h"
#include "editor/SZABVANY.h"
#include "editor/SequenceKinds.h"

namespace {

// A record's bytes from readable fields, in the layout's order.
struct RecordBytes {
    // Filled in call order; the test only checks that its final size equals SequenceRecordBytes,
    // so a misplaced or missing field shows up as a size mismatch.
    std::vector<std::uint8_t> bytes;
    // Appends the characters as they are, with no terminator or padding, so the caller must pass
    // exactly the name's length.
    RecordBytes& Text(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    RecordBytes& U8(std::uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    // Low byte first: U16(0x0403) appends 0x03 then 0x04, which is the little-endian order the
    // decoder is expected to read.
    RecordBytes& U16(std::uint16_t value)
    {
        return U8(static_cast<std::uint8_t>(value)).U8(static_cast<std::uint8_t>(value >> 8));
    }
    // Takes the raw bits rather than a float, so NaN payloads reach the bytes unchanged;
    // 0x3FC00000 becomes 00 00 C0 3F.
    RecordBytes& F32(std::uint32_t bits)
    {
        return U16(static_cast<std::uint16_t>(bits)).U16(static_cast<std::uint16_t>(bits >> 16));
    }
};

// Written as IEEE single bit patterns, so the fixture does not depend on any float-to-bytes
// conversion; 0x3FC00000 is 1.5 and 0xC1400000 is -12.
constexpr std::uint32_t OnePointFive = 0x3FC00000;
constexpr std::uint32_t MinusTwelve = 0xC1400000;
constexpr std::uint32_t SignallingNaN = 0x7F800001;

// Comparing bits rather than values separates -0 from 0 and lets two NaNs compare equal when their
// payloads match.
std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// A default record encodes as a name of spaces followed by all-zero bytes.
TEST(SequenceRecord, AFreshRecordIsABlankNameAndZeros)
{
    const SZABVANY record;
    std::array<std::uint8_t, SequenceRecordBytes> bytes{};
    EncodeSequenceRecord(record, bytes);
    std::array<std::uint8_t, SequenceRecordBytes> expected{};
    std::memset(expected.data(), ' ', SequenceNameLength);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(SequenceNameBytes(record), std::string(SequenceNameLength, ' '));
}

// With a 14-byte name the fixture adds up to 14+1+1+2+2+3·14·4 = 188 bytes, which the assert below
// checks against SequenceRecordBytes. Re-encoding the decoded record must give back every input
// byte, including the signalling NaN.
TEST(SequenceRecord, FieldsDecodeFromTheirOffsetsLittleEndian)
{
    RecordBytes fixture;
    fixture.Text("Hurok 01 1998 ").U8(0x7E).U8(0xA5).U16(0x0403).U8(0x11).U8(0x22);
    for (int k = 0; k < 14; ++k) fixture.F32(k == 3 ? OnePointFive : 0);  // start
    for (int k = 0; k < 14; ++k) fixture.F32(k == 13 ? MinusTwelve : 0);  // end
    for (int k = 0; k < 14; ++k) fixture.F32(k == 0 ? SignallingNaN : 0);  // limit
    ASSERT_EQ(fixture.bytes.size(), SequenceRecordBytes);

    const SZABVANY record = DecodeSequenceRecord(std::span<const std::uint8_t, SequenceRecordBytes>(fixture.bytes));
    EXPECT_EQ(SequenceNameBytes(record), "Hurok 01 1998 ");
    EXPECT_EQ(record.terminator, 0x7E);
    EXPECT_EQ(record.spare, 0xA5);
    EXPECT_EQ(record.mask, 0x0403);
    EXPECT_EQ(record.spare2, (std::array<std::uint8_t, 2>{0x11, 0x22}));
    EXPECT_EQ(record.start[3], 1.5f);
    EXPECT_EQ(record.end[13], -12.0f);
    EXPECT_EQ(Bits(record.limit[0]), SignallingNaN);

    std::array<std::uint8_t, SequenceRecordBytes> back{};
    EncodeSequenceRecord(record, back);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), fixture.bytes.begin()));
}

// Name reading stops at the first zero byte. When the name has none, it stops at the name's end
// and takes nothing from the terminator field.
TEST(SequenceRecord, ANameEndsAtAZeroByteAndNeverReadsPastFourteen)
{
    SZABVANY record;
    std::memcpy(record.name.data(), "AB\0DEFGHIJKLMN", SequenceNameLength);
    EXPECT_EQ(SequenceNameBytes(record), "AB");
    std::memcpy(record.name.data(), "ABCDEFGHIJKLMN", SequenceNameLength);
    record.terminator = 'X';  // a file may bring anything there
    EXPECT_EQ(SequenceNameBytes(record), "ABCDEFGHIJKLMN");
}

TEST(SequenceKinds, TabsMaskBitsAndCaptionsByKind)
{
    // Kind 0 maps to tab 10 and kinds 1 to 10 map to tabs 0 to 9; kinds 11 to 14 have no tab and
    // no mask bit.
    const std::vector<int> tabs{10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, NoTab, NoTab, NoTab, NoTab};
    for (unsigned kind = 0; kind < tabs.size(); ++kind) {
        EXPECT_EQ(TabOfKind(kind), tabs[kind]) << kind;
        EXPECT_EQ(MaskBitOfKind(kind), kind <= 10 ? 1u << kind : 0u) << kind;
        if (tabs[kind] != NoTab) {
            // The reverse lookup is checked only for kinds that have a tab; the lines after this
            // loop cover tab numbers that lie outside the range.
            EXPECT_EQ(KindOfTab(tabs[kind]), static_cast<int>(kind));
        }
    }
    EXPECT_EQ(KindOfTab(11), NoTab);
    EXPECT_EQ(KindOfTab(-1), NoTab);
    EXPECT_EQ(TabResetCaption(0), "  Lezáró ellenállás");
    EXPECT_EQ(TabResetCaption(2), "  Hurokellenállás");
    EXPECT_EQ(TabResetCaption(10), "  Jel/zaj + áthallás");
}

struct ParseCase {
    const char* text;
    ParameterTextFault fault;
    // Checked only when fault is None.
    float value;  // when accepted
};

// Both locales: the decimal sign is the point whatever the user's locale says.
class ParameterParsing : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The string setlocale returns may be overwritten by the next call, so it is copied before
        // the locale is switched.
        previous_ = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << "locale " << GetParam() << " is not installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_P(ParameterParsing, RefusesAndAcceptsAsTheFieldRuleSays)
{
    using enum ParameterTextFault;
    // Parsing stops at the first character that cannot continue the number: "1-2" gives 1 and
    // "1.2.3" gives 1.2. A leading sign other than minus, a comma, an exponent or any space is
    // refused.
    const std::vector<ParseCase> cases{
        {"", Empty, 0},          {" 1", BadCharacter, 0}, {"1,5", BadCharacter, 0}, {"1e3", BadCharacter, 0},
        {"+1", BadCharacter, 0}, {"1 ", BadCharacter, 0}, {"-", NoNumber, 0},       {".", NoNumber, 0},
        {"-.", NoNumber, 0},     {"--1", NoNumber, 0},    {".-5", NoNumber, 0},     {"1-2", None, 1.0f},
        {"1.2.3", None, 1.2f},   {".5", None, 0.5f},      {"-.5", None, -0.5f},     {"5.", None, 5.0f},
        {"-0", None, -0.0f},     {"007", None, 7.0f},     {"12.25", None, 12.25f},
        {"99999999999999999999", None, 1e20f},
        {"0.1000000000000000055511151231257827", None, 0.1f},
    };
    for (const ParseCase& c : cases) {
        // Sentinel: a refused text must leave the target untouched.
        float value = 42.0f;
        EXPECT_EQ(ParseParameterText(c.text, value), c.fault) << '"' << c.text << '"';
        if (c.fault == None) {
            EXPECT_EQ(Bits(value), Bits(c.value)) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(value, 42.0f) << "a refused text changed the value: \"" << c.text << '"';
        }
    }
}

TEST_P(ParameterParsing, NumbersBeyondAFloatBecomeInfinityOrZero)
{
    float value = 0.0f;
    // Overflow is not a fault; sixty nines become infinity and a value too small for a float
    // becomes zero.
    ASSERT_EQ(ParseParameterText(std::string(60, '9'), value), ParameterTextFault::None);
    EXPECT_EQ(value, std::numeric_limits<float>::infinity());
    ASSERT_EQ(ParseParameterText("-" + std::string(60, '9'), value), ParameterTextFault::None);
    EXPECT_EQ(value, -std::numeric_limits<float>::infinity());
    ASSERT_EQ(ParseParameterText("0." + std::string(60, '0') + "1", value), ParameterTextFault::None);
    EXPECT_EQ(value, 0.0f);
}

TEST_P(ParameterParsing, ValuesShowWholeWithoutDecimalsOthersWithOne)
{
    // Only values inside the int32 range are shown without a decimal. 2147483520 is the largest
    // float below 2^31 and prints whole, while 1e20f and -1e10f are whole numbers but still get
    // ".0".
    const std::vector<std::pair<float, const char*>> cases{
        {12.0f, "12"},       {12.5f, "12.5"},    {0.25f, "0.2"},     {0.35f, "0.3"},  {-3.0f, "-3"},
        {-0.75f, "-0.8"},    {1.2f, "1.2"},      {2147483520.0f, "2147483520"},
        {1e20f, "100000002004087734272.0"},       {-1e10f, "-10000000000.0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ParameterValueText(value), text) << value;
    // Undefined conversions are never attempted: these are simply not whole.
    EXPECT_EQ(ParameterValueText(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(ParameterValueText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(ParameterValueText(-std::numeric_limits<float>::infinity()), "-inf");
}

INSTANTIATE_TEST_SUITE_P(Locales, ParameterParsing, testing::Values("C", "hu_HU.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The parameter strings contain '.' and '-', which cannot appear in
                             // test names, so each one is given a plain name.
                             return std::string(info.param) == "C" ? std::string("C") : std::string("Hungarian");
                         });

TEST(ParameterText, TruncationToInt32IsDefinedForEveryValue)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Truncation goes toward zero.
    EXPECT_EQ(TruncatedToInt32(2.9f), 2);
    EXPECT_EQ(TruncatedToInt32(-2.9f), -2);
    EXPECT_EQ(TruncatedToInt32(-2147483648.0f), std::numeric_limits<std::int32_t>::min());
    // -2147483904 is the next float below INT32_MIN and 2147483648 is 2^31, so both fall just
    // outside the range and give no value, just as NaN and the infinities do.
    for (float outside : {nan, inf, -inf, 2147483648.0f, -2147483904.0f, 1e20f})
        EXPECT_FALSE(TruncatedToInt32(outside).has_value()) << outside;
}

}  // namespace
