// The download frame: its two forms byte by byte, the checksum law, the value
// conversions and the set name.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor/ParameterFrame.h"
#include "support/SequenceFixtures.h"
#include "support/TransferBuilder.h"

namespace {

// Little-endian: the low byte comes first.
std::uint16_t WordAt(const Bytes& frame, std::size_t offset)
{
    return static_cast<std::uint16_t>(frame[offset] | (frame[offset + 1] << 8));
}

// The words after the start byte, every one of them.
std::uint16_t SumOfWords(const Bytes& frame)
{
    // The sum wraps modulo 65536. In a valid frame, the words from offset 1, checksum included,
    // add up to 0.
    std::uint16_t sum = 0;
    for (std::size_t at = 1; at + 1 < frame.size(); at += 2) sum = static_cast<std::uint16_t>(sum + WordAt(frame, at));
    return sum;
}

FrameSetName SetName(const char* bytes)
{
    FrameSetName name;
    // Copies exactly eight bytes, so the argument must hold at least eight.
    std::copy(bytes, bytes + 8, name.begin());
    return name;
}

std::array<SZABVANY, 25> FreshRecords()
{
    // Value-initialised: empty names, zero masks and zero values.
    return {};
}

TEST(ParameterFrame, StandardFrameWithoutKinds)
{
    std::array<SZABVANY, 25> records = FreshRecords();
    records[0] = SequenceOf("A", 0);
    records[24] = SequenceOf("Utols\xF3 sorozat", 0x0000);  // Windows-1250 "Utolsó sorozat"
    const Bytes frame = BuildStandardFrame(records, SetName("abc     "));

    // Start byte 0xA5, then the length word 210, low byte first. It counts the 16-bit words after
    // the start byte: 420 bytes of length word, set name, 25 names of 14 bytes, 25 masks, checksum
    // and four trailing zero words.
    Bytes expected = {0xA5, 210, 0};
    AppendText(expected, "abc     ");
    AppendText(expected, std::string("A") + std::string(13, ' '));
    for (int i = 1; i < 24; ++i) AppendText(expected, std::string(14, ' '));
    AppendText(expected, "Utols\xF3 sorozat");
    // All masks are zero, so no value words follow.
    for (int i = 0; i < 25; ++i) AppendWord(expected, 0);
    std::uint16_t sum = 0;
    for (std::size_t at = 1; at < expected.size(); at += 2) sum = static_cast<std::uint16_t>(sum + WordAt(expected, at));
    // The checksum is the two's complement of the sum so far, which makes the total zero. With a
    // zero sum, 0x10000 casts to 0.
    AppendWord(expected, static_cast<std::uint16_t>(0x10000 - sum));
    for (int i = 0; i < 4; ++i) AppendWord(expected, 0);
    ASSERT_EQ(expected.size(), 421u);
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(SumOfWords(frame), 0);
}

TEST(ParameterFrame, TestFrameCarriesMasksAndValuesButNoNames)
{
    std::array<SZABVANY, 5> records{};
    // A test frame carries no names: 1 + 2 + 8 + 5 masks of 2 bytes + 2 for the checksum + 8
    // trailing bytes = 31.
    EXPECT_EQ(BuildTestFrame(records, SetName("        ")).size(), 31u);

    records[0] = SequenceOf("Teszt1", (1 << 0) | (1 << 3), {{0, 2}, {3, 0.3f, 30, -3.5f}});
    records[4] = SequenceOf("Teszt5", 1 << 8, {{8, 1, 1100, 600}});
    const Bytes frame = BuildTestFrame(records, SetName("N\xE9vtelen"));
    Bytes expected = {0xA5};
    // The length word is 24: 15 fixed words plus 9 value words.
    AppendWord(expected, 9 + 15);
    AppendText(expected, "N\xE9vtelen");
    for (std::uint16_t mask : {0x0009, 0, 0, 0, 0x0100}) AppendWord(expected, mask);
    // Record 0's kind 0 gives 2, 0, 0. Its kind 3 scales by 10: 0.3 to 3, 30 to 300, and -3.5 to
    // -35 = 0xFFDD. Record 4's kind 8 gives 10 and 11000, with the limit 600 as held.
    for (std::uint16_t word : {2, 0, 0, 3, 300, 0xFFDD, 10, 11000, 600}) AppendWord(expected, word);
    ASSERT_EQ(frame.size(), 31u + 2 * 9);
    // expected stops before the checksum, so only that prefix is compared.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), frame.begin()));
    EXPECT_EQ(SumOfWords(frame), 0);
    for (std::size_t at = frame.size() - 8; at < frame.size(); ++at) EXPECT_EQ(frame[at], 0) << at;
}

TEST(ParameterFrame, ValueWordsFollowKindOrderWithTheirOwnScale)
{
    std::array<SZABVANY, 25> records = FreshRecords();
    // Every kind 0 to 10, values that tell scaled from held; bits 11 to 15 set too.
    std::vector<KindValues> values;
    for (unsigned k = 0; k <= 10; ++k) values.push_back({k, 1.5f + k, 2.5f + k, 3.5f + k});
    records[2] = SequenceOf("Mind", 0xFFFF, values);
    records[3] = SequenceOf("Csak 11-15", 0xF800);
    const Bytes frame = BuildStandardFrame(records, SetName("12345678"));
    // Eleven kinds with three words each; bits 11 to 15 add none.
    const std::size_t n = 33;
    ASSERT_EQ(frame.size(), 421 + 2 * n);
    // The length word grows by one per value word: 210 + 33.
    EXPECT_EQ(WordAt(frame, 1), n + 210);
    // Masks start at byte 361, after the start byte, the length word, the set name and the 350
    // name bytes.
    EXPECT_EQ(WordAt(frame, 361 + 2 * 2), 0xFFFF);
    EXPECT_EQ(WordAt(frame, 361 + 2 * 3), 0xF800) << "the mask goes unchanged, its high bits without words";

    std::vector<std::uint16_t> words;
    // Value words start at byte 411, after the 25 mask words.
    for (std::size_t i = 0; i < n; ++i) words.push_back(WordAt(frame, 411 + 2 * i));
    const std::vector<std::uint16_t> expected = {
        1,  0,   0,                  // kind 0: the choice (1.5 truncated), 0, 0
        2,  3,   4,                  // kind 1: as held
        3,  4,   5,                  // kind 2: as held
        45, 55,  65,                 // kind 3: times 10
        55, 65,  75,   65, 75, 85,   75, 85, 95,  85, 95, 105,
        95, 105, 11,                 // kind 8: range times 10, the limit as held
        105, 115, 125, 115, 125, 135,
    };
    EXPECT_EQ(words, expected);
    EXPECT_EQ(SumOfWords(frame), 0);
}

TEST(ParameterFrame, ValueConversion)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        std::uint16_t timesTen, held;
    } cases[] = {
        {0.3f, 3, 0},          {0.7f, 6, 0},  // 0.69999999 in single precision
        {-0.7f, 0xFFFA, 0},    {-3.5f, 0xFFDD, 0xFFFD}, {0.25f, 2, 0},          {0.75f, 7, 0},
        {6553.6f, 0, 6553},    // 65536.0009...: wraps to 0
        {70000, 0xAE60, 0x1170}, {-70000, 0x51A0, 0xEE90},
        {1e20f, 0, 0},         {-1e20f, 0, 0}, {nan, 0, 0}, {inf, 0, 0}, {-inf, 0, 0},
        {214748352.0f, 0xFF80, 0xCCC0}, {214748368.0f, 0, 0xCCD0},  // times 10 beyond 2^31 - 1
        {-2147483648.0f, 0, 0}, {2147483648.0f, 0, 0},
    };
    for (const auto& c : cases) {
        // Both conversions truncate toward zero and keep the low 16 bits: 70000 is 0x11170, giving
        // 0x1170, and 700000 gives 0xAE60. NaN, the infinities and results at ±2^31 or beyond give
        // 0.
        EXPECT_EQ(FrameValueWord(c.value, true), c.timesTen) << c.value << " times 10";
        EXPECT_EQ(FrameValueWord(c.value, false), c.held) << c.value << " as held";
    }
}

TEST(ParameterFrame, SetNameIsTheFirstEightWindows1250BytesOfTheTitle)
{
    const struct {
        const char* title;
        const char* bytes;
    } cases[] = {
        {"Névtelen", "\x4E\xE9\x76\x74\x65\x6C\x65\x6E"},
        {"abc", "abc     "},
        {"", "        "},
        {"! NINCS ELMENTVE !", "! NINCS "},
        {"hosszunev12", "hosszune"},
        {"őrület€", "\xF5r\xFCl" "et\x80 "},
        {"日本語", "???     "},
    };
    // Titles are converted to Windows-1250, then cut or space-padded to eight bytes. Characters
    // outside that code page become '?'.
    for (const auto& c : cases) EXPECT_EQ(MakeFrameSetName(c.title), SetName(c.bytes)) << c.title;
}

TEST(ParameterFrame, LongestFrame)
{
    std::array<SZABVANY, 25> records;
    // Mask 0x07FF sets every kind that has value words, 0 to 10, so each record adds 33 words.
    for (SZABVANY& r : records) r = SequenceOf("Teljes", 0x07FF, {{3, 1, 2, 3}});
    const Bytes frame = BuildStandardFrame(records, SetName("        "));
    // 421 + 25 × 33 × 2 = 2071 bytes.
    EXPECT_EQ(frame.size(), LongestParameterFrameBytes);
    EXPECT_EQ(SumOfWords(frame), 0);
}

}  // namespace
