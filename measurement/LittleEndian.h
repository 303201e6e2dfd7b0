// Numbers as the instrument's transfers and the result files store them:
// little-endian, lowest byte first. The reader takes a field only after it
// has checked that all of the field's bytes are there.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The value of the sizeof(Unsigned) bytes at bytes, lowest first.
template <std::unsigned_integral Unsigned>
Unsigned LittleEndianValue(const std::uint8_t* bytes)
{
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        value = static_cast<Unsigned>(value | static_cast<Unsigned>(static_cast<Unsigned>(bytes[i]) << (8 * i)));
    return value;
}

// value as sizeof(Unsigned) bytes at out, lowest first.
template <std::unsigned_integral Unsigned>
void PutLittleEndian(std::uint8_t* out, Unsigned value)
{
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Fields read in order from bytes in memory; nothing is read past size.
class LittleEndianReader {
public:
    // A position beyond size leaves nothing to read.
    LittleEndianReader(const std::uint8_t* data, std::size_t size, std::size_t position = 0)
        : data_(data), size_(size), position_(position)
    {
    }

    std::size_t Position() const { return position_; }
    std::size_t Left() const { return position_ < size_ ? size_ - position_ : 0; }
    bool Fits(std::size_t bytes) const { return bytes <= Left(); }

    // The next field; false, with value and the position left alone, when
    // not all of its bytes are there.
    template <std::unsigned_integral Unsigned>
    bool Read(Unsigned& value)
    {
        if (!Fits(sizeof value)) return false;
        value = LittleEndianValue<Unsigned>(data_ + position_);
        position_ += sizeof value;
        return true;
    }
    // The next count bytes as they are; false as Read.
    bool Take(void* out, std::size_t count)
    {
        if (!Fits(count)) return false;
        if (count > 0) std::memcpy(out, data_ + position_, count);
        position_ += count;
        return true;
    }
    // Passes over the next count bytes; false as Read.
    bool Skip(std::size_t count)
    {
        if (!Fits(count)) return false;
        position_ += count;
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_;
};
