// The content of a rich text view as plain data: paragraphs with their tab
// stops, each a sequence of runs of one character format. The rich text box
// gives its content in this form, and the RTF writer turns it into a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WString.h"

// The character format of a run, as the rich text box applies it.
struct WCharFormat {
    WString face;        // as asked for ("Arial"), not the face that stands in for it
    int sizeTwips = 200;  // points x 20
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool isProtected = false;
    int offsetTwips = 0;  // raised (> 0) or lowered from the base line
    int charSet = 0;
    bool autoColour = true;  // the window text colour
    friend bool operator==(const WCharFormat&, const WCharFormat&) = default;
};

// Which fields of a WCharFormat an append applies.
namespace WCharFormatMask {
enum : std::uint32_t {
    Bold = 0x00000001,
    Italic = 0x00000002,
    Underline = 0x00000004,
    StrikeOut = 0x00000008,
    Protected = 0x00000010,
    CharSet = 0x08000000,
    Offset = 0x10000000,
    Face = 0x20000000,
    Colour = 0x40000000,
    Size = 0x80000000,
    All = 0xf800001f,
};
}

struct WTextRun {
    WString text;  // UTF-8; may hold TABs, never a line break
    WCharFormat format;
};

struct WRichParagraph {
    std::vector<int> tabStopsTwips;  // left-aligned stops, ascending
    std::vector<WTextRun> runs;
};

// Paragraph i ends with a line break for every i but the last.
struct WRichTextContent {
    std::vector<WRichParagraph> paragraphs;
};

// The content as a 7-bit RTF document in code page 1250: a font table of the
// faces used (in order of first use, character set 238), one \par per line
// break, each paragraph's tab stops as \tx, each run as a group
// {\fN\fsH[\b][\i][\ul][\strike] text}; TAB as \tab, '\\', '{' and '}'
// escaped, other characters above 0x7F as \'xx in Windows-1250, or \uN? when
// Windows-1250 has no byte for them.
std::string RtfDocument(const WRichTextContent& content);
