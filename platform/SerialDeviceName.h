// Which device a Windows port name stands for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The port number n of "COMn" or "\\.\COMn" (letters in any case, n >= 1
// without leading zeros, at most MaxComPortNumber); nothing for any other name.
std::optional<int> ComPortNumber(std::string_view name);

inline constexpr int MaxComPortNumber = 256;

// The device path of port n: the environment variable KDV520_COMn when set and
// not empty, else /dev/ttyS(n-1).
std::string ComPortDevicePath(int portNumber);
