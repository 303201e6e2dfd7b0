// The download frame: the sequences sent to the instrument in one write.
//
// All words are unsigned 16-bit little-endian. Standard form: 0xA5, the word
// count L = n + 210, the set name (8 bytes), the 25 names (14 bytes each), the
// 25 masks, n value words, the checksum and four zero words (421 + 2n bytes).
// Test form: 0xA5, L = n + 15, the set name, the 5 masks, n value words, the
// checksum and four zero words (31 + 2n bytes); no names. The words from L
// through the checksum sum to 0 modulo 65536.
//
// Three value words per enabled kind 0 to 10 of each record, in kind order:
// kind 0 the resistor choice, 0, 0; kinds 1 and 2 start, end and limit as
// held; kinds 3 to 10 start and end times 10, the limit times 10 except kind
// 8's, which goes as held. Kinds 11 to 13 have no words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "editor/SZABVANY.h"
#include "editor/SequenceKinds.h"
#include "platform/WString.h"

constexpr std::size_t FrameSetNameBytes = 8;
constexpr std::size_t StandardFrameRecords = SequenceCount;
constexpr std::size_t TestFrameRecords = TestSequenceCount;
constexpr std::uint8_t FrameStartByte = 0xA5;
constexpr std::size_t FrameTrailingZeroWords = 4;
// Words of the standard frame besides the value words: L, the set name, the
// names and the masks, the checksum and the trailing zeros.
constexpr std::size_t StandardFrameFixedWords = 210;
constexpr std::size_t TestFrameFixedWords = 15;
// 25 records with all eleven kinds enabled.
constexpr std::size_t LongestParameterFrameBytes = 2 * (StandardFrameFixedWords + 3 * 11 * 25) + 1;
static_assert(LongestParameterFrameBytes == 2071);

using FrameSetName = std::array<std::uint8_t, FrameSetNameBytes>;

// The set name of a file title: its first 8 Windows-1250 bytes (a character
// outside that code page becoming '?'), padded with blanks.
FrameSetName MakeFrameSetName(const WString& title);

// One value as sent: the product (formed in double precision) truncated toward
// zero; its low 16 bits when it lies in the 32-bit range, else 0 (also for
// NaN and the infinities).
std::uint16_t FrameValueWord(float value, bool timesTen);

// The frame of the 25 records with names (standard) or of the first 5
// without (test), each in a buffer of its own.
std::vector<std::uint8_t> BuildStandardFrame(std::span<const SZABVANY, StandardFrameRecords> records,
                                             const FrameSetName& setName);
std::vector<std::uint8_t> BuildTestFrame(std::span<const SZABVANY, TestFrameRecords> records,
                                         const FrameSetName& setName);
