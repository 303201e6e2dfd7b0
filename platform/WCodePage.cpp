/*
 * Converts between Windows-1250 bytes and UTF-8. Bytes below 0x80 are the same in both encodings.
 * The high half goes through the HighHalf table, read by index when decoding and searched when
 * encoding. Characters outside the code page, and malformed UTF-8, become '?' on the way to bytes,
 * so RestrictToCp1250's round trip keeps only text the code page can hold.
 */
#include "platform/WCodePage.h"

#include <array>
#include <cstdint>

namespace {

// Unicode of the bytes 0x80 to 0xFF. The five bytes Windows-1250 leaves
// unassigned map to the C1 code points of the same value, as Windows converts
// them, so that a file read and written again is unchanged.
constexpr std::array<char16_t, 128> HighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The code point's size picks one to four bytes. Example: 0x0150 lies between 0x80 and 0x800, so
// it gives 0xC0|5 = 0xC5, then 0x80|0x10 = 0x90.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t NextUtf8CodePoint(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The lead byte's high bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
    // 11110xxx is 4. Anything else, a stray continuation byte included, is 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // An invalid lead, or a sequence running past the end, consumes one byte and yields U+FFFD,
    // the replacement character, so the caller always advances.
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The lead keeps its low 7 - length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        // A bad continuation byte consumes only the lead, so the offending byte is read again as a
        // possible lead.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

int Cp1250ByteOf(char32_t c)
{
    if (c < 0x80) return static_cast<int>(c);
    // The search scans all 128 entries and returns the first match as its byte.
    for (std::size_t k = 0; k < HighHalf.size(); ++k)
        if (HighHalf[k] == c) return static_cast<int>(0x80 + k);
    return -1;
}

std::string Cp1250ToUtf8(std::string_view bytes)
{
    std::string out;
    // A high byte can take several UTF-8 bytes, so twice the input length is only a first guess.
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b < 0x80 ? char32_t(b) : char32_t(HighHalf[b - 0x80]));
    }
    return out;
}

std::string Utf8ToCp1250(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int b = Cp1250ByteOf(NextUtf8CodePoint(text, i));
        // -1 marks a character with no byte in the code page.
        out += b >= 0 ? static_cast<char>(b) : '?';
    }
    return out;
}

std::string RestrictToCp1250(std::string_view text)
{
    return Cp1250ToUtf8(Utf8ToCp1250(text));
}
