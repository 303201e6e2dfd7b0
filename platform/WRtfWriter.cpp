#include <cstdint>
#include <string_view>

#include "platform/WCodePage.h"
#include "platform/WRichText.h"

namespace {

// Every face goes into the font table as East European, so the \'xx bytes of
// the runs read as Windows-1250 whatever the reader's defaults.
constexpr int EastEuropeanCharSet = 238;
// RTF's \fs counts half-points, and at 20 twips a point a half-point is 10 twips, so 240 twips
// gives \fs24.
constexpr int TwipsPerHalfPoint = 10;
constexpr char32_t LastSevenBit = 0x7F;
constexpr char32_t FirstSupplementary = 0x10000;
constexpr char16_t HighSurrogateBase = 0xD800;
constexpr char16_t LowSurrogateBase = 0xDC00;
constexpr char32_t SurrogateBits = 10;
constexpr char32_t SurrogateMask = 0x3FF;

// The font table index of face, added at the end when it is new.
std::size_t FontIndex(std::vector<WString>& faces, const WString& face)
{
    // A linear search is used; faces are only ever appended, so an index handed to an earlier run
    // still names the same face.
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i] == face) return i;
    faces.push_back(face);
    return faces.size() - 1;
}

void AppendHexByte(std::string& out, int byte)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    out += "\\'";
    out += Digits[static_cast<std::size_t>(byte >> 4)];
    out += Digits[static_cast<std::size_t>(byte & 0xF)];
}

// \uN? with N the UTF-16 unit as a signed 16-bit number, '?' standing in for
// readers without Unicode.
void AppendUnicodeUnit(std::string& out, char16_t unit)
{
    out += "\\u";
    out += std::to_string(static_cast<std::int16_t>(unit));
    out += '?';
}

void AppendCharacter(std::string& out, char32_t c)
{
    // Tab and the three RTF specials are tested before the 7-bit range, because the specials lie
    // inside it and must be escaped.
    if (c == '\t') {
        out += "\\tab ";
    } else if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c >= ' ' && c <= LastSevenBit) {
        out += static_cast<char>(c);
    } else if (const int byte = Cp1250ByteOf(c); byte >= 0) {
        AppendHexByte(out, byte);
    } else if (c < FirstSupplementary) {
        AppendUnicodeUnit(out, static_cast<char16_t>(c));
    } else {
        const char32_t offset = c - FirstSupplementary;
        AppendUnicodeUnit(out, static_cast<char16_t>(HighSurrogateBase + (offset >> SurrogateBits)));
        AppendUnicodeUnit(out, static_cast<char16_t>(LowSurrogateBase + (offset & SurrogateMask)));
    }
}

void AppendRun(std::string& out, const WTextRun& run, std::size_t font)
{
    const WCharFormat& f = run.format;
    out += "{\\f" + std::to_string(font) + "\\fs" + std::to_string(f.sizeTwips / TwipsPerHalfPoint);
    if (f.bold) out += "\\b";
    if (f.italic) out += "\\i";
    if (f.underline) out += "\\ul";
    if (f.strikeOut) out += "\\strike";
    out += ' ';
    const std::string_view text = run.text.Std();
    for (std::size_t i = 0; i < text.size();) AppendCharacter(out, NextUtf8CodePoint(text, i));
    out += '}';
}

}  // namespace

std::string RtfDocument(const WRichTextContent& content)
{
    std::vector<WString> faces;
    std::string body;
    for (std::size_t p = 0; p < content.paragraphs.size(); ++p) {
        const WRichParagraph& paragraph = content.paragraphs[p];
        body += "\\pard";
        for (const int stop : paragraph.tabStopsTwips) body += "\\tx" + std::to_string(stop);
        body += ' ';
        // Font numbers follow the order in which faces are first met, which is also the order of
        // the table written later.
        for (const WTextRun& run : paragraph.runs) AppendRun(body, run, FontIndex(faces, run.format.face));
        // \par separates paragraphs, so the last one gets none.
        if (p + 1 < content.paragraphs.size()) body += "\\par";
        body += "\r\n";
    }

    // This is written after the body because the font table needs every face the runs used.
    std::string out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < faces.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(EastEuropeanCharSet) + ' ';
        const std::string_view face = faces[i].Std();
        for (std::size_t k = 0; k < face.size();) AppendCharacter(out, NextUtf8CodePoint(face, k));
        out += ";}";
    }
    out += "}\r\n";
    out += body;
    out += "}\r\n";
    return out;
}
