// Parameter files: the sequences of an editor as records on disk.
//
// Current form, read and written: the magic "tnu#" and the 25 records byte for
// byte as held (4704 bytes). Old form, read only: the magic "smp " and 25
// records of 176 bytes that lack the terminating-resistance kind (4404 bytes).
// The magic alone tells the forms apart; bytes after the records are not read.
// Which extensions an editor accepts depends on its mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "editor/SZABVANY.h"
#include "editor/SequenceKinds.h"
#include "platform/WFilePath.h"
#include "platform/WString.h"

constexpr std::size_t ParameterFileRecords = SequenceCount;
constexpr std::size_t ParameterMagicBytes = 4;
constexpr std::size_t OldSequenceRecordBytes = 176;
constexpr std::size_t CurrentParameterFileBytes = ParameterMagicBytes + ParameterFileRecords * SequenceRecordBytes;
constexpr std::size_t OldParameterFileBytes = ParameterMagicBytes + ParameterFileRecords * OldSequenceRecordBytes;
static_assert(CurrentParameterFileBytes == 4704 && OldParameterFileBytes == 4404);

constexpr std::array<std::uint8_t, ParameterMagicBytes> CurrentParameterMagic = {'t', 'n', 'u', '#'};
constexpr std::array<std::uint8_t, ParameterMagicBytes> OldParameterMagic = {'s', 'm', 'p', ' '};

using ParameterRecords = std::array<SZABVANY, ParameterFileRecords>;

enum class ParameterFileContent {
    Current,           // records decoded from the current form
    Old,               // records converted from the old form
    NotParameterFile,  // fewer than 4 bytes, or neither magic
    Short,             // a magic, but fewer record bytes than its form holds
};

// Decodes a file's bytes. Records are written only for Current and Old.
ParameterFileContent DecodeParameterFile(std::span<const std::uint8_t> bytes, ParameterRecords& records);

// One old record as a current one: name bytes 0 to 14 copied, the mask kept,
// old value j becoming the value of kind j + 1; everything else as in a fresh
// record.
SZABVANY ConvertOldSequenceRecord(std::span<const std::uint8_t, OldSequenceRecordBytes> old);

// The current form of the records.
std::vector<std::uint8_t> EncodeParameterFile(const ParameterRecords& records);

// The file names of an editor's mode (1 standard, any other test).
struct ParameterFileNames {
    const char* currentExtension;  // with its point: ".smf"
    const char* oldExtension;      // ".smp"
    const char* savedExtension;    // forced on saving, without the point: "smf"
};
const ParameterFileNames& ParameterFileNamesOf(int mode);

// Whether the editor of mode takes the file at path: its extension is the
// mode's current or old one, letters compared case-sensitively.
bool ParameterFileExtensionAccepted(int mode, const WFilePath& path);

// Reads path into records after the mode's extension was accepted, showing
// the boxes of every failure ("Nincs ilyen fájl", the format and load-failure
// warnings). Only a regular file is read, and opening it never waits (a FIFO
// is refused at once). Records change only when true.
bool ReadParameterFile(const WFilePath& path, ParameterRecords& records);

// Replaces the file at path with the current form of the records, all at
// once; on false the old file is as it was and error says why.
bool WriteParameterFile(const WFilePath& path, const ParameterRecords& records, WString& error);
