// The frame builder on any 25 records: the length the word count gives, the
// checksum law, and every value word equal to a reference conversion done in
// wide integer arithmetic.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "editor/ParameterFrame.h"

namespace {

// A failed check traps at once, so the fuzzer records the input as a crash.
void Check(bool condition)
{
    if (!condition) __builtin_trap();
}

// Reads a little-endian word after checking that both bytes exist, so a short frame traps instead
// of reading past its end; the bytes 0x34, 0x12 give 0x1234.
std::uint16_t Word(const std::vector<std::uint8_t>& frame, std::size_t at)
{
    Check(at + 1 < frame.size());
    return static_cast<std::uint16_t>(frame[at] | (frame[at + 1] << 8));
}

// A float times 1 or 10 is exact in long double; truncated toward zero, it
// must lie in the 32-bit range to be sent.
std::uint16_t Reference(float value, int scale)
{
    if (std::isnan(value) || std::isinf(value)) return 0;
    const long double product = std::truncl(static_cast<long double>(value) * scale);
    // A product outside the signed 32-bit range is sent as 0.
    if (product < -2147483648.0L || product > 2147483647.0L) return 0;
    const auto whole = static_cast<std::int64_t>(product);
    // Only the low 16 bits of the two's-complement value are kept: -1 becomes 0xFFFF and 70000
    // becomes 4464.
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(whole) & 0xFFFF);
}

// The frame must start with 0xA5, carry its word count at byte 1 and be exactly one lead byte plus
// that many words long. All its words, the count included, must sum to zero modulo 65536. The set
// name follows from byte 3, and the records' parts follow from byte 11.
void CheckFrame(const std::vector<std::uint8_t>& frame, std::span<const SZABVANY> records, std::size_t fixedWords,
                bool names, const FrameSetName& setName)
{
    Check(!frame.empty() && frame[0] == 0xA5);
    const std::size_t words = Word(frame, 1);
    Check(frame.size() == 2 * words + 1);
    std::uint16_t sum = 0;
    for (std::size_t at = 1; at < frame.size(); at += 2) sum = static_cast<std::uint16_t>(sum + Word(frame, at));
    Check(sum == 0);
    Check(std::memcmp(frame.data() + 3, setName.data(), setName.size()) == 0);

    std::size_t at = 11;
    // Only the standard frame carries each record's 14 name bytes.
    if (names) {
        for (const SZABVANY& r : records) {
            Check(std::memcmp(frame.data() + at, r.name.data(), 14) == 0);
            at += 14;
        }
    }
    for (const SZABVANY& r : records) {
        Check(Word(frame, at) == r.mask);
        at += 2;
    }
    std::size_t values = 0;
    for (const SZABVANY& r : records) {
        for (unsigned k = 0; k <= 10; ++k) {
            if (!((r.mask >> k) & 1)) continue;
            // Kinds 0 to 2 are sent unscaled and the rest in tenths, except that kind 8's limit
            // stays unscaled; a start of 1.27 at kind 3 gives 12.7, truncated to 12.
            const int rangeScale = k >= 3 ? 10 : 1;
            const int limitScale = k >= 3 && k != 8 ? 10 : 1;
            // Kind 0 sends only its start; its end and limit words must be zero.
            const std::uint16_t expected[3] = {
                Reference(r.start[k], rangeScale),
                k == 0 ? std::uint16_t{0} : Reference(r.end[k], rangeScale),
                k == 0 ? std::uint16_t{0} : Reference(r.limit[k], limitScale),
            };
            for (std::uint16_t e : expected) {
                Check(Word(frame, at) == e);
                at += 2;
                ++values;
            }
        }
    }
    // The count must equal the fixed words plus exactly three words for each mask bit set from 0
    // to 10.
    Check(words == fixedWords + values);
    // After the value words comes one word checked only through the sum, then four zero words, and
    // the frame must end there.
    for (std::size_t i = 0; i < 4; ++i) Check(Word(frame, at + 2 + 2 * i) == 0);
    Check(at + 10 == frame.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Record i is decoded from the input bytes starting at i times the record length, with zeros
    // filling whatever the input lacks; the set name is the input's last bytes in reverse order,
    // padded with spaces.
    std::array<SZABVANY, StandardFrameRecords> records;
    std::array<std::uint8_t, SequenceRecordBytes> bytes{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        bytes.fill(0);
        const std::size_t from = i * SequenceRecordBytes;
        if (from < size) std::memcpy(bytes.data(), data + from, std::min(SequenceRecordBytes, size - from));
        records[i] = DecodeSequenceRecord(bytes);
    }
    FrameSetName setName;
    setName.fill(' ');
    for (std::size_t i = 0; i < setName.size() && i < size; ++i) setName[i] = data[size - 1 - i];

    CheckFrame(BuildStandardFrame(records, setName), records, StandardFrameFixedWords, true, setName);
    // The test frame uses only the first TestFrameRecords records and has no names.
    const std::span<const SZABVANY, TestFrameRecords> test(records.data(), TestFrameRecords);
    CheckFrame(BuildTestFrame(test, setName), test, TestFrameFixedWords, false, setName);
    return 0;
}
