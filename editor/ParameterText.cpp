#include "editor/ParameterText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool AllowedCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The number from_chars declined as out of range: its magnitude is either
// beyond the largest float or below the smallest, as the digits before the
// point tell.
float OutOfRangeValue(std::string_view number)
{
    const bool negative = !number.empty() && number.front() == '-';
    bool large = false;
    for (char c : number) {
        if (c == '.') break;
        if (c >= '1' && c <= '9') large = true;
    }
    const float magnitude = large ? std::numeric_limits<float>::infinity() : 0.0f;
    return negative ? -magnitude : magnitude;
}

}  // namespace

ParameterTextFault ParseParameterText(std::string_view text, float& value)
{
    if (text.empty()) return ParameterTextFault::Empty;
    for (char c : text)
        if (!AllowedCharacter(c)) return ParameterTextFault::BadCharacter;
    // Only '-', '.' and digits remain: the form "%f" accepts of them is an
    // optional minus, digits with at most one point, and at least one digit.
    float result = 0.0f;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const std::from_chars_result scan = std::from_chars(first, last, result, std::chars_format::fixed);
    if (scan.ec == std::errc::invalid_argument) return ParameterTextFault::NoNumber;
    if (scan.ec == std::errc::result_out_of_range)
        result = OutOfRangeValue(std::string_view(first, static_cast<std::size_t>(scan.ptr - first)));
    value = result;
    return ParameterTextFault::None;
}

std::optional<std::int32_t> TruncatedToInt32(float value)
{
    // The range check comes before the conversion, which is undefined outside it.
    if (!std::isfinite(value)) return std::nullopt;
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        truncated > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(truncated);
}

WString ParameterValueText(float value)
{
    const std::optional<std::int32_t> whole = TruncatedToInt32(value);
    const bool isWhole = whole && static_cast<double>(*whole) == static_cast<double>(value);
    return WString::Format(isWhole ? "%.0f" : "%.1f", static_cast<double>(value));
}
