// One test sequence: its name, the mask of the kinds it runs and the start
// frequency, end frequency and limit of every kind. The record has the same
// 188-byte layout in memory and in parameter files; the byte codec below reads
// and writes that layout from any byte buffer, bit for bit.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>

// Bytes of the name, without its terminator.
constexpr std::size_t SequenceNameLength = 14;
// Values per array: one for every measurement kind 0 to 13.
constexpr std::size_t SequenceValueCount = 14;
// The whole record as stored.
constexpr std::size_t SequenceRecordBytes = 188;

struct SZABVANY {
    // Fourteen blank name bytes and a zero terminator; everything else 0, so
    // a made record never holds an indeterminate byte.
    SZABVANY() { name.fill(' '); }

    // Windows-1250 bytes, blank padded; a name ends early at a zero byte.
    std::array<char, SequenceNameLength> name{};
    std::uint8_t terminator = 0;
    std::uint8_t spare = 0;     // kept as loaded
    std::uint16_t mask = 0;     // bit k set: kind k is run
    std::array<std::uint8_t, 2> spare2{};  // kept as loaded
    // Per kind, in kHz; start[0] holds the terminating-resistance choice (1 to 6, 0: none).
    std::array<float, SequenceValueCount> start{};
    std::array<float, SequenceValueCount> end{};  // per kind, in kHz
    std::array<float, SequenceValueCount> limit{};  // per kind, in the kind's unit
};

// The layout binds: whole records go to and come from files as they are.
static_assert(std::is_standard_layout_v<SZABVANY>);
static_assert(std::endian::native == std::endian::little, "the record is stored little-endian as held");
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);
static_assert(offsetof(SZABVANY, name) == 0);
static_assert(offsetof(SZABVANY, terminator) == 14);
static_assert(offsetof(SZABVANY, spare) == 15);
static_assert(offsetof(SZABVANY, mask) == 16);
static_assert(offsetof(SZABVANY, spare2) == 18);
static_assert(offsetof(SZABVANY, start) == 20);
static_assert(offsetof(SZABVANY, end) == 76);
static_assert(offsetof(SZABVANY, limit) == 132);
static_assert(sizeof(SZABVANY) == SequenceRecordBytes);

// The name as its bytes: at most 14, ending early at a zero byte; the
// terminator byte is never relied on.
inline std::string SequenceNameBytes(const SZABVANY& record)
{
    std::size_t length = 0;
    while (length < SequenceNameLength && record.name[length] != '\0')
        ++length;
    return std::string(record.name.data(), length);
}

// Little-endian fields of a byte buffer, read and written byte by byte so
// that no unaligned address is ever dereferenced as a wider type.
namespace LittleEndian {
inline std::uint16_t ReadU16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
inline std::uint32_t ReadU32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8)
        | (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
inline float ReadF32(const std::uint8_t* at)
{
    return std::bit_cast<float>(ReadU32(at));
}
inline void WriteU16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void WriteU32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline void WriteF32(std::uint8_t* at, float value)
{
    WriteU32(at, std::bit_cast<std::uint32_t>(value));
}
}  // namespace LittleEndian

// Any 188 bytes make a record (a NaN keeps its bits); nothing is checked
// here, since every field has a meaning for every value.
inline SZABVANY DecodeSequenceRecord(std::span<const std::uint8_t, SequenceRecordBytes> bytes)
{
    SZABVANY record;
    const std::uint8_t* at = bytes.data();
    for (std::size_t i = 0; i < SequenceNameLength; ++i)
        record.name[i] = static_cast<char>(at[offsetof(SZABVANY, name) + i]);
    record.terminator = at[offsetof(SZABVANY, terminator)];
    record.spare = at[offsetof(SZABVANY, spare)];
    record.mask = LittleEndian::ReadU16(at + offsetof(SZABVANY, mask));
    for (std::size_t i = 0; i < record.spare2.size(); ++i)
        record.spare2[i] = at[offsetof(SZABVANY, spare2) + i];
    for (std::size_t k = 0; k < SequenceValueCount; ++k) {
        record.start[k] = LittleEndian::ReadF32(at + offsetof(SZABVANY, start) + 4 * k);
        record.end[k] = LittleEndian::ReadF32(at + offsetof(SZABVANY, end) + 4 * k);
        record.limit[k] = LittleEndian::ReadF32(at + offsetof(SZABVANY, limit) + 4 * k);
    }
    return record;
}

// The record's 188 bytes; decoding them gives the same record back.
inline void EncodeSequenceRecord(const SZABVANY& record, std::span<std::uint8_t, SequenceRecordBytes> bytes)
{
    std::uint8_t* at = bytes.data();
    for (std::size_t i = 0; i < SequenceNameLength; ++i)
        at[offsetof(SZABVANY, name) + i] = static_cast<std::uint8_t>(record.name[i]);
    at[offsetof(SZABVANY, terminator)] = record.terminator;
    at[offsetof(SZABVANY, spare)] = record.spare;
    LittleEndian::WriteU16(at + offsetof(SZABVANY, mask), record.mask);
    for (std::size_t i = 0; i < record.spare2.size(); ++i)
        at[offsetof(SZABVANY, spare2) + i] = record.spare2[i];
    for (std::size_t k = 0; k < SequenceValueCount; ++k) {
        LittleEndian::WriteF32(at + offsetof(SZABVANY, start) + 4 * k, record.start[k]);
        LittleEndian::WriteF32(at + offsetof(SZABVANY, end) + 4 * k, record.end[k]);
        LittleEndian::WriteF32(at + offsetof(SZABVANY, limit) + 4 * k, record.limit[k]);
    }
}
