// The check and conversion of a typed parameter value against a reference
// model of its rule, written from the rule and not from the code: refused
// when empty, refused for any character but digits, '-' and '.', refused
// without a leading number; otherwise the longest leading number (a minus,
// digits, a point, digits, with at least one digit), rounded by the C
// library's strtof. Every accepted value is shown again without undefined
// behaviour.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/ParameterText.h"

namespace {

ParameterTextFault ReferenceFault(const std::string& text, std::string& number)
{
    if (text.empty()) return ParameterTextFault::Empty;
    if (text.find_first_not_of("0123456789-.") != std::string::npos) return ParameterTextFault::BadCharacter;
    std::size_t at = 0;
    if (text[at] == '-') ++at;
    std::size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
    }
    if (digits == 0) return ParameterTextFault::NoNumber;
    number = text.substr(0, at);
    return ParameterTextFault::None;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool cLocale = std::setlocale(LC_ALL, "C") != nullptr;
    if (!cLocale) __builtin_trap();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string number;
    const ParameterTextFault expected = ReferenceFault(text, number);

    float value = 42.0f;
    const ParameterTextFault fault = ParseParameterText(text, value);
    if (fault != expected) __builtin_trap();
    if (fault != ParameterTextFault::None) {
        if (value != 42.0f) __builtin_trap();  // a refused text leaves the value alone
        return 0;
    }
    const float reference = std::strtof(number.c_str(), nullptr);
    if (std::memcmp(&value, &reference, sizeof value) != 0) __builtin_trap();
    // What the box shows of it parses back to a value again.
    const WString shown = ParameterValueText(value);
    float again = 0.0f;
    const ParameterTextFault shownFault = ParseParameterText(shown.Std(), again);
    if (std::isfinite(value) && shownFault != ParameterTextFault::None) __builtin_trap();
    return 0;
}
