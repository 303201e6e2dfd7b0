// The report's value texts that do not depend on a window: coded
// resistances (terminating resistors and summary labels are the frequency
// summary's, shared with the diagrams), the line voltage's range divisor, the
// comment as the header shows it and the spreadsheet conversion of the plain
// text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "measurement/FrequencySummary.h"
#include "platform/WString.h"

// A resistance as the instrument codes it in 16 bits: its value text and the
// unit of its column heading.
struct CodedResistance {
    WString value;
    WString unit;
};
CodedResistance DecodeResistance(std::uint16_t code);

// The divisor that turns the line voltage's DC and AC values into volts,
// from the range code in bits 15 and 14 of the AC word: 1000, 100, 10, and 1
// for the code no range was given for.
std::int32_t LineVoltageDivisor(std::uint16_t acWord);
// The AC value in bits 13 to 0 of the AC word.
std::uint16_t LineVoltageAcValue(std::uint16_t acWord);

// The comment as the header shows it: line breaks as '\n', cut after
// MemoShownCharacters characters (never inside one) with "..." behind when it
// is that long or longer.
constexpr std::size_t MemoShownCharacters = 70;
WString ScreenMemoText(const WString& memo);
// The same on paper, where the text stands on one line: line breaks as blanks.
WString PaperMemoText(const WString& memo);

// The spreadsheet form of text from byte position from on: every point
// becomes a comma, and of every run of three or more blanks before a
// non-blank the last blank becomes a TAB. Bytes before from stay as they are.
void ConvertToSpreadsheet(std::string& text, std::size_t from);

// The byte position in text (UTF-8, line breaks as CR LF or LF) where
// character number characters begins, a line break counting as one.
std::size_t BytePositionOfCharacter(const std::string& text, std::size_t characters);
// The number of characters in text, counted the same way.
std::size_t CharacterCount(const std::string& text);
