/*
 * Turns raw instrument words and the comment text into the report's display strings, with no
 * window state involved. DecodeResistance and the two line-voltage helpers each read one 16-bit
 * word by testing and masking bits. ScreenMemoText normalises line breaks and cuts by code point,
 * and PaperMemoText works on its result. ConvertToSpreadsheet rewrites a text in place from a byte
 * offset, and the two counting helpers share StepOverCharacter, so a CR LF counts as one character
 * in both.
 */
#include "report/ReportValues.h"

#include <array>
#include <string_view>

#include "platform/WCodePage.h"

namespace {

constexpr std::uint16_t OverRangeCode = 0xA70F;
constexpr std::uint16_t UnderRangeCode = 0x8000;
constexpr std::uint16_t MegaohmBit = 0x8000;
constexpr std::uint16_t KiloohmBit = 0x4000;
constexpr std::uint16_t CodedValueBits = 0x3FFF;
constexpr double MegaohmsPerStep = 0.1;

constexpr unsigned RangeShift = 14;
constexpr std::uint16_t AcValueBits = 0x3FFF;
// By range code; the last code names no range, and the values are taken as
// they are.
constexpr std::array<std::int32_t, 4> RangeDivisors = {1000, 100, 10, 1};

constexpr std::string_view CutMark = "...";
constexpr std::size_t BlanksBeforeColumn = 3;

// The comment with its line breaks (CR LF, CR or LF) as '\n'.
std::string WithNewLines(std::string_view text)
{
    // The output is never longer than the input, so reserving the input's size avoids regrowth: a
    // CR LF pair becomes one '\n', a lone CR becomes '\n' and an LF passes through as itself.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

CodedResistance DecodeResistance(std::uint16_t code)
{
    // Tested before the bit tests because 0xA70F has bit 15 set, so the megaohm branch would
    // otherwise take it.
    if (code == OverRangeCode) return {">999.9", "[MOhm] "};
    // Equal to the bare megaohm bit with a value of zero, so it has to come before that branch,
    // which would print "0.0".
    if (code == UnderRangeCode) return {"<0.1", "[MOhm]  "};
    // The low 14 bits count tenths of a megaohm, so 0x8005 gives 5 * 0.1, shown as "0.5". Bit 14
    // is masked out here, so the megaohm bit wins when both bits are set.
    if (code & MegaohmBit) return {WString::Format("%.1f", (code & CodedValueBits) * MegaohmsPerStep), "[MOhm]"};
    if (code & KiloohmBit) return {WString::Format("%u", static_cast<unsigned>(code & CodedValueBits)), "[kOhm]"};
    return {WString::Format("%u", static_cast<unsigned>(code)), "[Ohm]"};
}

std::int32_t LineVoltageDivisor(std::uint16_t acWord)
{
    // A 16-bit word shifted right by 14 leaves 0 to 3, so the index always lies within the four
    // divisors. For example, 0x4123 gives 1, which selects 100.
    return RangeDivisors[acWord >> RangeShift];
}

std::uint16_t LineVoltageAcValue(std::uint16_t acWord)
{
    return acWord & AcValueBits;
}

WString ScreenMemoText(const WString& memo)
{
    std::string text = WithNewLines(memo.Std());
    std::size_t end = 0;
    std::size_t characters = 0;
    // The loop stops at the text's end or after 70 code points; end is then the byte just past the
    // last counted one.
    while (end < text.size() && characters < MemoShownCharacters) {
        NextUtf8CodePoint(text, end);
        ++characters;
    }
    // This also holds for a comment of exactly 70 characters, which keeps all of them and still
    // gets "..." behind.
    if (characters == MemoShownCharacters) {
        text.erase(end);
        text += CutMark;
    }
    return WString(std::move(text));
}

WString PaperMemoText(const WString& memo)
{
    // The cut is made on the screen text before breaks become blanks, so both forms keep the same
    // characters.
    std::string text = ScreenMemoText(memo).Std();
    for (char& c : text)
        if (c == '\n') c = ' ';
    return WString(std::move(text));
}

void ConvertToSpreadsheet(std::string& text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '.') text[i] = ',';
        // The i >= 3 test keeps i - 3 in range. "a    5.2" becomes "a   \t5,2": at the '5' the
        // three bytes before it are blanks, so the fourth blank turns into a TAB.
        if (i >= BlanksBeforeColumn && text[i] != ' ' && text[i - 1] == ' ' && text[i - 2] == ' ' &&
            text[i - 3] == ' ')
            text[i - 1] = '\t';
    }
}

namespace {

// Steps i over one character; a CR LF is one.
void StepOverCharacter(const std::string& text, std::size_t& i)
{
    // i must be below text.size(). A lone CR or LF goes to NextUtf8CodePoint like any other
    // character.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') i += 2;
    else NextUtf8CodePoint(text, i);
}

}  // namespace

std::size_t BytePositionOfCharacter(const std::string& text, std::size_t characters)
{
    std::size_t i = 0;
    // Stops at the text's end, so asking past the last character returns text.size(). In "a\r\nb",
    // character 2 begins at byte 3, the 'b'.
    for (std::size_t counted = 0; counted < characters && i < text.size(); ++counted) StepOverCharacter(text, i);
    return i;
}

std::size_t CharacterCount(const std::string& text)
{
    std::size_t counted = 0;
    // For "a\r\nb" this gives 3, since the CR LF pair is stepped over as one.
    for (std::size_t i = 0; i < text.size(); ++counted) StepOverCharacter(text, i);
    return counted;
}
