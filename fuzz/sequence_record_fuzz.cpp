// The sequence record's codec on any bytes: every 188 bytes decode, and the
// record encodes back to the same bytes, bit for bit (NaNs included); its
// name reads as at most 14 bytes without a zero byte.
#include <array>
#include <cstdint>
#include <cstring>

#include "editor/SZABVANY.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < SequenceRecordBytes) return 0;
    const std::span<const std::uint8_t, SequenceRecordBytes> bytes(data, SequenceRecordBytes);
    const SZABVANY record = DecodeSequenceRecord(bytes);
    std::array<std::uint8_t, SequenceRecordBytes> back{};
    EncodeSequenceRecord(record, back);
    if (std::memcmp(back.data(), data, SequenceRecordBytes) != 0) __builtin_trap();
    const std::string name = SequenceNameBytes(record);
    if (name.size() > SequenceNameLength || name.find('\0') != std::string::npos) __builtin_trap();
    if (std::memcmp(name.data(), data, name.size()) != 0) __builtin_trap();
    return 0;
}
