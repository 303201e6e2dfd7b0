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
