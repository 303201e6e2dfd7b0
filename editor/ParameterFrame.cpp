/*
 * Builds the download frame from sequence records. BuildFrame first counts the value words, so
 * that the word count L can lead the frame. It then appends the set name, the names in the
 * standard form only, the masks and the value words, then a checksum over everything after the
 * start byte, then four zero words. FrameValueWord turns each held float into the 16-bit value
 * sent.
 */
#include "editor/ParameterFrame.h"

#include <cmath>
#include <limits>

#include "measurement/MeasurementKind.h"
#include "platform/WCodePage.h"

namespace {

// Kinds 0 to 10 have a mask bit and words; kinds 11 to 13 have neither.
constexpr MeasurementKind LastSentKind = Kind::SignalToNoiseAndCrosstalk;
// Kind 0 also takes three words: the resistor choice followed by two zeros.
constexpr std::size_t WordsPerKind = 3;

// Words are appended little-endian after the start byte.
class FrameWriter {
public:
    explicit FrameWriter(std::size_t expectedBytes) { bytes_.reserve(expectedBytes); }
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Bytes(const std::uint8_t* data, std::size_t count) { bytes_.insert(bytes_.end(), data, data + count); }
    void Word(std::uint16_t value)
    {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    std::size_t Size() const { return bytes_.size(); }
    // The negated sum of the words from offset 1 to the end, so far.
    std::uint16_t Checksum() const
    {
        std::uint16_t sum = 0;
        // Starting at offset 1 skips the start byte. Every later append has an even length (words,
        // 8 set-name bytes, 14-byte names), so the pairs line up with the words. Worked example:
        // words summing to 0x0010 give 0xFFF0.
        for (std::size_t at = 1; at + 1 < bytes_.size(); at += 2)
            sum = static_cast<std::uint16_t>(sum + LittleEndian::ReadU16(bytes_.data() + at));
        return static_cast<std::uint16_t>(-sum);
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

bool KindSent(const SZABVANY& record, MeasurementKind kind)
{
    return (record.mask & MaskBitOfKind(kind)) != 0;
}

std::size_t ValueWordCount(std::span<const SZABVANY> records)
{
    // The count must be known before any value word is written, because L precedes them in the
    // frame.
    std::size_t words = 0;
    for (const SZABVANY& record : records)
        for (MeasurementKind kind = 0; kind <= LastSentKind; ++kind)
            if (KindSent(record, kind)) words += WordsPerKind;
    return words;
}

void AppendValueWords(FrameWriter& frame, const SZABVANY& record)
{
    for (MeasurementKind kind = 0; kind <= LastSentKind; ++kind) {
        if (!KindSent(record, kind)) continue;
        if (kind == Kind::TerminatingResistance) {
            frame.Word(FrameValueWord(record.start[kind], false));
            frame.Word(0);
            frame.Word(0);
            continue;
        }
        const bool rangeTimesTen = KindIsFrequency(kind);
        // LineImpedance has its range scaled but its limit sent as held.
        const bool limitTimesTen = rangeTimesTen && kind != Kind::LineImpedance;
        frame.Word(FrameValueWord(record.start[kind], rangeTimesTen));
        frame.Word(FrameValueWord(record.end[kind], rangeTimesTen));
        frame.Word(FrameValueWord(record.limit[kind], limitTimesTen));
    }
}

std::vector<std::uint8_t> BuildFrame(std::span<const SZABVANY> records, const FrameSetName& setName, bool withNames,
                                     std::size_t fixedWords)
{
    const std::size_t valueWords = ValueWordCount(records);
    // Worked example: a standard frame with 18 value words has L = 228, a length of 2 × 228 + 1 =
    // 457 bytes, and 210 fixed words made of 1 + 4 + 175 + 25 + 1 + 4.
    const std::size_t wordCount = fixedWords + valueWords;  // L
    FrameWriter frame(2 * wordCount + 1);
    frame.Byte(FrameStartByte);
    frame.Word(static_cast<std::uint16_t>(wordCount));
    frame.Bytes(setName.data(), setName.size());
    if (withNames)
        for (const SZABVANY& record : records)
            frame.Bytes(reinterpret_cast<const std::uint8_t*>(record.name.data()), SequenceNameLength);
    for (const SZABVANY& record : records) frame.Word(record.mask);
    for (const SZABVANY& record : records) AppendValueWords(frame, record);
    // The checksum is appended before the trailing zeros, so those zeros take no part in the sum.
    frame.Word(frame.Checksum());
    for (std::size_t i = 0; i < FrameTrailingZeroWords; ++i) frame.Word(0);
    return frame.Take();
}

}  // namespace

FrameSetName MakeFrameSetName(const WString& title)
{
    FrameSetName name;
    // Blanks pad a title shorter than 8 bytes; the loop drops any bytes beyond the eighth.
    name.fill(' ');
    const std::string bytes = Utf8ToCp1250(title.Std());
    for (std::size_t i = 0; i < name.size() && i < bytes.size(); ++i) name[i] = static_cast<std::uint8_t>(bytes[i]);
    return name;
}

std::uint16_t FrameValueWord(float value, bool timesTen)
{
    const double product = timesTen ? static_cast<double>(value) * 10.0 : static_cast<double>(value);
    // The product is formed in double so that the scaling by 10 adds no float rounding. Worked
    // example: 12.37 times ten is 123.7, truncated to 123, which is sent as 0x007B.
    const double truncated = std::trunc(product);
    // NaN fails both comparisons.
    if (!(truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        return 0;
    // Narrowing keeps the low 16 bits: −1 becomes 0xFFFF and 70000 becomes 4464.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(truncated)));
}

std::vector<std::uint8_t> BuildStandardFrame(std::span<const SZABVANY, StandardFrameRecords> records,
                                             const FrameSetName& setName)
{
    return BuildFrame(records, setName, true, StandardFrameFixedWords);
}

std::vector<std::uint8_t> BuildTestFrame(std::span<const SZABVANY, TestFrameRecords> records,
                                         const FrameSetName& setName)
{
    return BuildFrame(records, setName, false, TestFrameFixedWords);
}
