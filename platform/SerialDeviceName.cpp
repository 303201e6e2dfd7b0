/*
 * Maps Windows port names to local device paths. ComPortNumber accepts "COMn" or "\\.\COMn" and
 * extracts n, and ComPortDevicePath turns n into an environment override or a ttyS device.
 */
#include "platform/SerialDeviceName.h"

#include <cstdlib>

namespace {

constexpr std::string_view DevicePrefix = "\\\\.\\";
constexpr std::string_view ComPrefix = "COM";
constexpr std::string_view EnvironmentPrefix = "KDV520_COM";

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::optional<int> ComPortNumber(std::string_view name)
{
    if (name.starts_with(DevicePrefix)) name.remove_prefix(DevicePrefix.size());
    if (name.size() <= ComPrefix.size()) return std::nullopt;
    for (std::size_t i = 0; i < ComPrefix.size(); ++i)
        if (Upper(name[i]) != ComPrefix[i]) return std::nullopt;
    const std::string_view digits = name.substr(ComPrefix.size());
    // Rejects "COM0" and "COM01"; the length check above guarantees digits is not empty.
    if (digits.front() == '0') return std::nullopt;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
        // Checked after each digit, so number never exceeds 2569 and cannot overflow: "COM12"
        // gives 12, while "COM257" is refused.
        if (number > MaxComPortNumber) return std::nullopt;
    }
    return number;
}

std::string ComPortDevicePath(int portNumber)
{
    const std::string variable = std::string(EnvironmentPrefix) + std::to_string(portNumber);
    const char* path = std::getenv(variable.c_str());
    if (path && *path) return path;
    // Ports count from 1 and ttyS devices from 0, so port 3 becomes /dev/ttyS2.
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}
