// The text of a parameter value: how a typed text is checked and converted,
// and how a held value is shown. Neither depends on the user's locale: "1.5"
// is one and a half under every locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/WString.h"

enum class ParameterTextFault {
    None,          // converted
    Empty,         // nothing typed
    BadCharacter,  // a character other than the digits, '-' and '.'
    NoNumber,      // only those characters, but no number at the start
};

// Checks text and converts the longest number at its start, as "%f" scans
// it, correctly rounded to single precision (what follows the number is
// ignored; a number too large for a float becomes an infinity). value is set
// only when the result is None.
ParameterTextFault ParseParameterText(std::string_view text, float& value);

// The value truncated toward zero to a 32-bit integer; nothing for NaN, the
// infinities and values outside the 32-bit range.
std::optional<std::int32_t> TruncatedToInt32(float value);
// A whole value (one that equals its truncation) with no decimals, any other
// with one, rounded from its exact binary value, ties to even ("0.2" of 0.25).
WString ParameterValueText(float value);
