/*
 * Builds instrument transfers out of little-endian 16-bit words. The constructor writes the
 * 34-byte header into body_, each block method appends one block after it, and Build returns a
 * copy of the body with the checksum word added. Blocks come out in call order and are never
 * checked against the header's kinds, so wrong or damaged transfers are as easy to build as good
 * ones. The free functions give the same pieces, the shared headers and the largest transfer.
 */
#include "support/TransferBuilder.h"

namespace {

// Keeps the 16-bit two's-complement pattern: -1 becomes 0xFFFF and -32768 becomes 0x8000.
std::uint16_t Word(std::int16_t value)
{
    return static_cast<std::uint16_t>(value);
}

}  // namespace

void AppendWord(Bytes& bytes, std::uint16_t word)
{
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

void AppendNumber32(Bytes& bytes, std::uint32_t number)
{
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
}

void AppendText(Bytes& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

std::uint16_t TransferChecksum(const Bytes& body)
{
    // The sum starts from the word count and then adds each little-endian word; a trailing odd
    // byte is not counted. Example: body {1,0,2,0} gives 2 + 1 + 2 = 5. The 32-bit sum cannot
    // overflow below 65536 words, and the cast keeps its low 16 bits.
    std::uint32_t sum = static_cast<std::uint32_t>(body.size() / 2);
    for (std::size_t i = 0; i + 1 < body.size(); i += 2) sum += body[i] | (body[i + 1] << 8);
    return static_cast<std::uint16_t>(sum);
}

int FrequencyPointCount(std::uint16_t start, std::uint16_t end)
{
    // Units are 0.1 kHz. An end above 2000 steps by 100 (10 kHz), an end above 200 steps by 10,
    // and any other end steps by 1; the division truncates. Example: 3..29703 gives 29700 / 100 +
    // 1 = 298 points, and 10..14 gives 5. An end below start gives zero or fewer.
    const int step = end > 2000 ? 100 : end > 200 ? 10 : 1;
    return (end - start) / step + 1;
}

TransferBuilder::TransferBuilder(const TransferHeader& h)
{
    AppendWord(body_, h.memoryNumber);
    AppendWord(body_, h.operatorHigh);
    AppendWord(body_, h.operatorLow);
    AppendWord(body_, Word(h.qualification));
    // The name field is exactly 14 bytes: longer names are cut and shorter ones are padded with
    // zero bytes, so the header is always 34 bytes, or 17 words.
    std::string name = h.deviceName.substr(0, 14);
    name.resize(14, '\0');
    AppendText(body_, name);
    AppendWord(body_, h.kinds);
    AppendWord(body_, h.failedKinds);
    body_.insert(body_.end(), h.date.begin(), h.date.end());
    AppendWord(body_, h.terminatingResistance);
}

TransferBuilder& TransferBuilder::Insulation(std::int16_t limit, std::uint16_t riAB, std::uint16_t riAE,
                                             std::uint16_t riBE, std::uint16_t reserved,
                                             std::optional<std::int16_t> length)
{
    // The length word counts the whole block including itself: 6 here, 5 for Loop, 5 plus the
    // points for Frequency, 22 for Tdr and 4 for LineVoltage. A given length changes only that
    // word, not the words written. On the wire, reserved comes before the three resistances.
    return Words({Word(length.value_or(6)), Word(limit), reserved, riAB, riAE, riBE});
}

TransferBuilder& TransferBuilder::Loop(std::int16_t limit, std::uint16_t rAB, std::uint16_t rA, std::uint16_t rB,
                                       std::optional<std::int16_t> length)
{
    return Words({Word(length.value_or(5)), Word(limit), rAB, rA, rB});
}

TransferBuilder& TransferBuilder::Frequency(std::int16_t limit, std::uint16_t start, std::uint16_t end,
                                            std::int16_t summary, const std::vector<std::int16_t>& points,
                                            std::optional<std::int16_t> length)
{
    const auto words = static_cast<std::int16_t>(5 + points.size());
    Words({Word(length.value_or(words)), Word(limit), start, end, Word(summary)});
    for (const std::int16_t point : points) AppendWord(body_, Word(point));
    return *this;
}

TransferBuilder& TransferBuilder::FrequencyRange(std::int16_t limit, std::uint16_t start, std::uint16_t end,
                                                 std::int16_t summary, std::int16_t first)
{
    std::vector<std::int16_t> points;
    // A range that needs no points sends none.
    for (int i = 0; i < FrequencyPointCount(start, end); ++i) points.push_back(static_cast<std::int16_t>(first + i));
    return Frequency(limit, start, end, summary, points);
}

TransferBuilder& TransferBuilder::Tdr(std::uint16_t velocity, const std::array<std::uint16_t, 10>& distance,
                                      const std::array<std::int16_t, 10>& reflection,
                                      std::optional<std::int16_t> length)
{
    // The ten distances and ten reflections are interleaved: each distance word is followed by its
    // reflection word.
    Words({Word(length.value_or(22)), velocity});
    for (std::size_t i = 0; i < distance.size(); ++i) {
        AppendWord(body_, distance[i]);
        AppendWord(body_, Word(reflection[i]));
    }
    return *this;
}

TransferBuilder& TransferBuilder::LineVoltage(std::int16_t dc, std::uint16_t ac, std::int16_t frequency,
                                              std::optional<std::int16_t> length)
{
    return Words({Word(length.value_or(4)), Word(dc), ac, Word(frequency)});
}

TransferBuilder& TransferBuilder::Words(std::initializer_list<std::uint16_t> words)
{
    for (const std::uint16_t word : words) AppendWord(body_, word);
    return *this;
}

Bytes TransferBuilder::Build() const
{
    // body_ stays without the checksum, so Build can be called again, or more blocks added,
    // afterwards.
    Bytes transfer = body_;
    AppendWord(transfer, TransferChecksum(body_));
    return transfer;
}

namespace {
constexpr int FirstFrequencyKind = 3;
constexpr int LastFrequencyKind = 10;
}  // namespace

TransferHeader FaultFindingHeader(std::uint16_t kind)
{
    TransferHeader h;
    // In fault-finding mode, kinds holds the kind number itself, not a bit.
    h.kinds = kind;
    return h;
}

TransferHeader QualificationHeader(std::uint16_t kinds, std::uint16_t failedKinds)
{
    TransferHeader h;
    h.qualification = 1;
    h.deviceName = "ELOFIZETO \xC1G 1";  // "ELOFIZETO ÁG 1"
    h.operatorHigh = 1;
    // With the operator id taken as high x 100000 + low, these give 1 x 100000 + 23456 = 123456.
    h.operatorLow = 23456;
    h.kinds = kinds;
    h.failedKinds = failedKinds;
    return h;
}

Bytes LargestTransfer()
{
    // 0x1FFE sets bits 1 to 12, and the blocks follow in that order. The size adds up as: header
    // 34, insulation 12, loop 10, seven frequency blocks of (5 + 298) x 2 = 606, one of (5 + 301)
    // x 2 = 612, two TDR blocks of 44 and the checksum 2, which gives 5000.
    TransferBuilder b(QualificationHeader(0x1FFE));
    b.Insulation(100, 0x8000 + 1234, 0x4000 + 56, 789);
    b.Loop(1500, 0xA70F, 0x8000, 12);
    // Coarse steps of 10 kHz: 298 points from 0.3 kHz, 301 for the last kind.
    for (int kind = FirstFrequencyKind; kind <= LastFrequencyKind; ++kind) {
        const std::uint16_t end = kind == LastFrequencyKind ? 30003 : 29703;
        // Each kind's points start at -100 + 7 x kind, so kind 3 begins at -79 and no two blocks
        // match.
        b.FrequencyRange(350, 3, end, 155, static_cast<std::int16_t>(-100 + 7 * kind));
    }
    b.Tdr(6543, {100, 40000, 300, 400, 500, 600, 700, 800, 900, 1000}, {25, -12, 10, -10, 30, 40, 50, 60, 70, 80});
    b.Tdr(7000, {50, 60, 70, 80, 90, 100, 110, 120, 130, 140}, {5, 30, 0, 0, 0, 0, 0, 0, 0, 0});
    return b.Build();
}
