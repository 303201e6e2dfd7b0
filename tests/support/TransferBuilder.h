// Transfers as the instrument sends them, built from readable fields: the
// header, the result blocks in the order added, and the checksum word. Also
// the little-endian pieces the result-file fixtures are assembled from.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

void AppendWord(Bytes& bytes, std::uint16_t word);
void AppendNumber32(Bytes& bytes, std::uint32_t number);
void AppendText(Bytes& bytes, const std::string& text);
// (sum of the words + their number) mod 65536, over every word of body.
std::uint16_t TransferChecksum(const Bytes& body);

struct TransferHeader {
    std::uint16_t memoryNumber = 7;
    std::uint16_t operatorHigh = 0;
    std::uint16_t operatorLow = 0;
    std::int16_t qualification = 0;
    std::string deviceName;  // Windows-1250 bytes, at most 14; padded with zeros
    std::uint16_t kinds = 0;
    std::uint16_t failedKinds = 0;
    std::array<std::uint8_t, 6> date{0x98, 0x19, 0x11, 0x30, 0x09, 0x45};  // 1998.11.30. 09:45
    std::uint16_t terminatingResistance = 1;
};

class TransferBuilder {
public:
    explicit TransferBuilder(const TransferHeader& header);

    // Each block with its right length word unless length is given.
    TransferBuilder& Insulation(std::int16_t limit, std::uint16_t riAB, std::uint16_t riAE, std::uint16_t riBE,
                                std::uint16_t reserved = 0, std::optional<std::int16_t> length = {});
    TransferBuilder& Loop(std::int16_t limit, std::uint16_t rAB, std::uint16_t rA, std::uint16_t rB,
                          std::optional<std::int16_t> length = {});
    // start and end in 0.1 kHz; points as sent (tenths, kind 8 in Ohm).
    TransferBuilder& Frequency(std::int16_t limit, std::uint16_t start, std::uint16_t end, std::int16_t summary,
                               const std::vector<std::int16_t>& points, std::optional<std::int16_t> length = {});
    // As many points as the range needs, value i = first + i.
    TransferBuilder& FrequencyRange(std::int16_t limit, std::uint16_t start, std::uint16_t end, std::int16_t summary,
                                    std::int16_t first = 0);
    TransferBuilder& Tdr(std::uint16_t velocity, const std::array<std::uint16_t, 10>& distance,
                         const std::array<std::int16_t, 10>& reflection, std::optional<std::int16_t> length = {});
    TransferBuilder& LineVoltage(std::int16_t dc, std::uint16_t ac, std::int16_t frequency,
                                 std::optional<std::int16_t> length = {});
    TransferBuilder& Words(std::initializer_list<std::uint16_t> words);

    // Header and blocks, without the checksum word.
    const Bytes& Body() const { return body_; }
    // The whole transfer: body and checksum.
    Bytes Build() const;

private:
    Bytes body_;
};

// Every point count a frequency range of start..end (0.1 kHz) needs.
int FrequencyPointCount(std::uint16_t start, std::uint16_t end);

// The fault-finding header of kind.
TransferHeader FaultFindingHeader(std::uint16_t kind);
// A qualification header of the kinds in mask, with a device name and operator 123456.
TransferHeader QualificationHeader(std::uint16_t kinds, std::uint16_t failedKinds = 0);
// A transfer of 5000 bytes, the most one may have: qualification with every
// kind 1 to 12, 2387 points in the eight frequency blocks.
Bytes LargestTransfer();
