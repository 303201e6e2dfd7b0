// Sequence records and parameter files made from readable fields. The files
// are laid out by the format's offsets, not by the program's codec, so a test
// compares the program's bytes with the format itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/ParameterFile.h"

using Bytes = std::vector<std::uint8_t>;

struct KindValues {
    unsigned kind;
    float start = 0, end = 0, limit = 0;
};

// A record named by Windows-1250 bytes (blank padded to 14), with the mask
// and the values of the kinds listed; the rest as in a fresh record.
SZABVANY SequenceOf(const std::string& nameBytes, std::uint16_t mask, const std::vector<KindValues>& values = {});

// 25 records: record i named "Sorozat <i+1>" with a mask and values that
// differ from record to record, spare bytes set, one NaN and one infinity.
ParameterRecords VariedRecords();

// The current form of records: "tnu#", then each record's fields at their
// offsets.
Bytes CurrentFileBytes(const ParameterRecords& records);

// One old record of 176 bytes: name bytes 0 to 14, a byte 15 and bytes 18 and
// 19 that are not read, the mask, and start, end, limit of the kinds 1 to 13
// (value j of each list at index j).
struct OldRecordFields {
    std::string nameBytes;  // up to 15 bytes, the 15th the terminator
    std::uint8_t byte15 = 0;
    std::uint16_t mask = 0;
    std::uint8_t bytes18[2] = {0, 0};
    std::vector<float> start, end, limit;  // up to 13 each
};
Bytes OldRecordBytes(const OldRecordFields& fields);
// "smp " and the 25 records.
Bytes OldFileBytes(const std::vector<OldRecordFields>& records);
