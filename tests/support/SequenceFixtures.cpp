/*
 * Writes sequence records and whole parameter files byte by byte from plain fields, with
 * little-endian words and IEEE floats at fixed offsets. SequenceOf fills one record, and
 * VariedRecords fills a full set in which no two records match. CurrentFileBytes lays such a set
 * out after the "tnu#" tag. OldRecordBytes and OldFileBytes build the older 176-byte records after
 * "smp " from OldRecordFields rather than from records.
 */
#include "support/SequenceFixtures.h"

#include <bit>
#include <cstring>
#include <limits>

namespace {

void PutWord(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// bit_cast keeps the exact bit pattern, so a NaN, an infinity or a negative zero reaches the bytes
// unchanged; the low byte goes first.
void PutFloat(std::uint8_t* at, float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

}  // namespace

// Name bytes past SequenceNameLength are dropped, and a shorter name leaves the rest of the name
// as the fresh record has it. Each kind indexes the value arrays directly, and a kind listed twice
// keeps its last values.
SZABVANY SequenceOf(const std::string& nameBytes, std::uint16_t mask, const std::vector<KindValues>& values)
{
    SZABVANY record;
    for (std::size_t i = 0; i < nameBytes.size() && i < SequenceNameLength; ++i) record.name[i] = nameBytes[i];
    record.mask = mask;
    for (const KindValues& v : values) {
        record.start[v.kind] = v.start;
        record.end[v.kind] = v.end;
        record.limit[v.kind] = v.limit;
    }
    return record;
}

ParameterRecords VariedRecords()
{
    ParameterRecords records;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const float f = static_cast<float>(i);
        // The mask shifts right by i mod 11: record 0 gets 0x7FF, record 1 gets 0x3FF, record 10
        // gets 0x1, and record 11 starts again at 0x7FF. Values grow with i, so no two records
        // match; record 0's kind-10 limit is -0.0f, a sign bit alone.
        records[i] = SequenceOf("Sorozat " + std::to_string(i + 1), static_cast<std::uint16_t>(0x7FF >> (i % 11)),
                                {{0, static_cast<float>(1 + i % 6)},
                                 {1, 0, 0, 100 + f},
                                 {3, 0.3f + f, 30 + f, -3.5f - f},
                                 {8, 1 + f, 1100, 600},
                                 {10, 2.5f, 5.25f, -f}});
    }
    // Bytes the record only carries along, and values with special bit patterns, are set on single
    // records so that a round trip must keep them too.
    records[4].spare = 0x5A;
    records[4].spare2 = {0x01, 0xFE};
    records[7].terminator = 0x41;
    records[9].limit[5] = std::numeric_limits<float>::quiet_NaN();
    records[9].end[6] = std::numeric_limits<float>::infinity();
    records[12].mask = 0xFFFF;
    return records;
}

Bytes CurrentFileBytes(const ParameterRecords& records)
{
    // Each record takes 188 bytes: name 0-13, terminator 14, spare 15, mask 16-17, spare2 18-19,
    // then 14 starts from 20, 14 ends from 76 and 14 limits from 132, four bytes each. 25 records
    // give 4 + 25 x 188 = 4704 bytes.
    Bytes file = {'t', 'n', 'u', '#'};
    for (const SZABVANY& r : records) {
        std::uint8_t bytes[188] = {};
        // Exactly 14 name bytes are copied, whatever they hold, padding included.
        std::memcpy(bytes, r.name.data(), 14);
        bytes[14] = r.terminator;
        bytes[15] = r.spare;
        PutWord(bytes + 16, r.mask);
        bytes[18] = r.spare2[0];
        bytes[19] = r.spare2[1];
        for (int k = 0; k < 14; ++k) {
            PutFloat(bytes + 20 + 4 * k, r.start[k]);
            PutFloat(bytes + 76 + 4 * k, r.end[k]);
            PutFloat(bytes + 132 + 4 * k, r.limit[k]);
        }
        file.insert(file.end(), bytes, bytes + sizeof bytes);
    }
    return file;
}

Bytes OldRecordBytes(const OldRecordFields& fields)
{
    // The buffer is zero-filled first, so fields the caller leaves out stay zero. The 13 starts
    // sit at 20-71, the ends at 72-123 and the limits at 124-175; list values past the 13th are
    // ignored.
    Bytes bytes(176, 0);
    for (std::size_t i = 0; i < fields.nameBytes.size() && i < 15; ++i)
        bytes[i] = static_cast<std::uint8_t>(fields.nameBytes[i]);
    bytes[15] = fields.byte15;
    PutWord(bytes.data() + 16, fields.mask);
    bytes[18] = fields.bytes18[0];
    bytes[19] = fields.bytes18[1];
    for (std::size_t j = 0; j < 13; ++j) {
        if (j < fields.start.size()) PutFloat(bytes.data() + 20 + 4 * j, fields.start[j]);
        if (j < fields.end.size()) PutFloat(bytes.data() + 72 + 4 * j, fields.end[j]);
        if (j < fields.limit.size()) PutFloat(bytes.data() + 124 + 4 * j, fields.limit[j]);
    }
    return bytes;
}

Bytes OldFileBytes(const std::vector<OldRecordFields>& records)
{
    // Records are appended in the given order with no count check, so a file of any number of
    // records can be made.
    Bytes file = {'s', 'm', 'p', ' '};
    for (const OldRecordFields& r : records) {
        const Bytes bytes = OldRecordBytes(r);
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    return file;
}
