// Windows-1250 at the edges (serial line, result and parameter files), UTF-8
// inside. Every byte round-trips; a character with no Windows-1250 byte
// becomes '?'.
#pragma once

#include <string>
#include <string_view>

std::string Cp1250ToUtf8(std::string_view bytes);
std::string Utf8ToCp1250(std::string_view text);
// The text with every character Windows-1250 cannot hold replaced by '?'.
std::string RestrictToCp1250(std::string_view text);

// Decodes the UTF-8 character at text[i] and moves i past it; a malformed
// sequence yields U+FFFD and consumes one byte.
char32_t NextUtf8CodePoint(std::string_view text, std::size_t& i);
// The Windows-1250 byte of c, or -1 when it has none.
int Cp1250ByteOf(char32_t c);
