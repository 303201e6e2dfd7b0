// The header of a measurement as held, decoded from the first bytes of its
// transfer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Characters of the device name on the wire; a zero byte follows in memory.
constexpr std::size_t DeviceNameLength = 14;
constexpr std::size_t DateBytes = 6;

struct MeasurementHeader {
    std::uint16_t memoryNumber = 0;  // the instrument's memory slot
    std::uint32_t operatorId = 0;    // high word x 100000 + low word, wrapping
    std::int16_t qualification = 0;  // 0: fault finding, otherwise qualification
    // Windows-1250 bytes; the last byte always stays zero.
    std::array<char, DeviceNameLength + 1> deviceName{};
    std::uint16_t kinds = 0;        // fault finding: the kind; qualification: mask of measured kinds
    std::uint16_t failedKinds = 0;  // qualification: mask of kinds that failed their limit
    // BCD: year's last two digits, year's first two digits, month, day, hour, minute.
    std::array<std::uint8_t, DateBytes> date{};
    std::uint16_t terminatingResistance = 0;  // 1 = 75, 2 = 100, 3 = 120, 4 = 135, 5 = 150, 6 = 600 Ohm
};
