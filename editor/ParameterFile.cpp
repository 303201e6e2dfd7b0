/*
 * Reads and writes an editor's 25 sequence records as a parameter file. Reading goes through
 * ReadRegularFile into DecodeParameterFile, which picks the form by its magic and decodes current
 * records or converts old ones. Writing encodes only the current form and replaces the file
 * through WAtomicFile. The extension tables per mode decide which files an editor offers to open
 * and what extension a save forces.
 */
#include "editor/ParameterFile.h"

#include <algorithm>
#include <cstring>

#include "common/Messages.h"
#include "platform/WAtomicFile.h"
#include "platform/WRegularFile.h"

namespace {

// The old record: the name with its terminator, a byte not read, the mask, two
// bytes not read, then start, end and limit of the kinds 1 to 13.
constexpr std::size_t OldMaskOffset = 16;
// Each old record holds 13 floats per group, with start at 20, end at 20 + 52 = 72 and limit at 72
// + 52 = 124, ending at 124 + 52 = 176.
constexpr std::size_t OldValueCount = 13;
constexpr std::size_t OldStartOffset = 20;
constexpr std::size_t OldEndOffset = OldStartOffset + 4 * OldValueCount;
constexpr std::size_t OldLimitOffset = OldEndOffset + 4 * OldValueCount;
static_assert(OldLimitOffset + 4 * OldValueCount == OldSequenceRecordBytes);
static_assert(OldValueCount + 1 == SequenceValueCount);

const ParameterFileNames StandardNames = {".smf", ".smp", "smf"};
const ParameterFileNames TestNames = {".tmf", ".tmp", "tmf"};

bool MagicIs(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, ParameterMagicBytes>& magic)
{
    return std::equal(magic.begin(), magic.end(), bytes.begin());
}

bool LoadFailure(const WFilePath& path)
{
    ShowMessage(0, "Nem sikerült betölteni a paramétereket a\n'%s' fájlból.", path.c_str());
    return false;
}

}  // namespace

SZABVANY ConvertOldSequenceRecord(std::span<const std::uint8_t, OldSequenceRecordBytes> old)
{
    SZABVANY record;
    const std::uint8_t* at = old.data();
    // The name bytes are copied raw, without any code-page conversion.
    for (std::size_t i = 0; i < SequenceNameLength; ++i) record.name[i] = static_cast<char>(at[i]);
    record.terminator = at[SequenceNameLength];
    record.mask = LittleEndian::ReadU16(at + OldMaskOffset);
    for (std::size_t j = 0; j < OldValueCount; ++j) {
        // Old value j moves up one kind, so kind 0 keeps the value of a freshly made record.
        record.start[j + 1] = LittleEndian::ReadF32(at + OldStartOffset + 4 * j);
        record.end[j + 1] = LittleEndian::ReadF32(at + OldEndOffset + 4 * j);
        record.limit[j + 1] = LittleEndian::ReadF32(at + OldLimitOffset + 4 * j);
    }
    return record;
}

ParameterFileContent DecodeParameterFile(std::span<const std::uint8_t> bytes, ParameterRecords& records)
{
    // This length check comes first, so that MagicIs compares four bytes that are really there.
    if (bytes.size() < ParameterMagicBytes) return ParameterFileContent::NotParameterFile;
    const bool current = MagicIs(bytes, CurrentParameterMagic);
    if (!current && !MagicIs(bytes, OldParameterMagic)) return ParameterFileContent::NotParameterFile;

    const std::size_t recordBytes = current ? SequenceRecordBytes : OldSequenceRecordBytes;
    // Worked example: a current file needs 4 + 25 × 188 = 4704 bytes and an old one 4 + 25 × 176 =
    // 4404. Any shortfall, even a single byte, gives Short.
    if (bytes.size() < ParameterMagicBytes + ParameterFileRecords * recordBytes) return ParameterFileContent::Short;
    const std::uint8_t* at = bytes.data() + ParameterMagicBytes;
    // Decoding into a local and assigning once means records is written whole or not at all.
    ParameterRecords read;
    for (std::size_t i = 0; i < ParameterFileRecords; ++i, at += recordBytes) {
        read[i] = current ? DecodeSequenceRecord(std::span<const std::uint8_t, SequenceRecordBytes>(at, recordBytes))
                          : ConvertOldSequenceRecord(std::span<const std::uint8_t, OldSequenceRecordBytes>(at, recordBytes));
    }
    records = read;
    return current ? ParameterFileContent::Current : ParameterFileContent::Old;
}

std::vector<std::uint8_t> EncodeParameterFile(const ParameterRecords& records)
{
    // The buffer is sized to 4704 bytes; after the magic, the 25 records of 188 bytes each fill
    // every remaining byte.
    std::vector<std::uint8_t> bytes(CurrentParameterFileBytes);
    std::copy(CurrentParameterMagic.begin(), CurrentParameterMagic.end(), bytes.begin());
    std::uint8_t* at = bytes.data() + ParameterMagicBytes;
    for (const SZABVANY& record : records) {
        EncodeSequenceRecord(record, std::span<std::uint8_t, SequenceRecordBytes>(at, SequenceRecordBytes));
        at += SequenceRecordBytes;
    }
    return bytes;
}

const ParameterFileNames& ParameterFileNamesOf(int mode)
{
    // Any mode other than 1, including 0 and 2, gets the test names.
    return mode == 1 ? StandardNames : TestNames;
}

bool ParameterFileExtensionAccepted(int mode, const WFilePath& path)
{
    const ParameterFileNames& names = ParameterFileNamesOf(mode);
    const WString extension = path.Extension();
    // A path with no extension is refused outright. Otherwise the point is added because the table
    // stores ".smf" rather than "smf".
    if (extension.IsEmpty()) return false;
    const WString dotted = "." + extension;
    return dotted == names.currentExtension || dotted == names.oldExtension;
}

bool ReadParameterFile(const WFilePath& path, ParameterRecords& records)
{
    if (!path.Exists()) {
        ShowMessage(1, "Nincs ilyen fájl: '%s'.", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> bytes;
    WString error;
    // Asking for the longer size, 4704 bytes, is enough for either form; any bytes beyond it are
    // never read.
    const std::size_t longest = std::max(CurrentParameterFileBytes, OldParameterFileBytes);
    const WRegularFileRead read = ReadRegularFile(path, longest, bytes, error);
    // Only a file that could not be opened stops here. A partial read still reaches decoding and
    // usually ends as Short.
    if (read == WRegularFileRead::NotOpened) {
        LogLine("ReadParameterFile(): %s", error.c_str());
        return LoadFailure(path);
    }
    // A read that failed part-way counts as a file that ended there.
    if (read == WRegularFileRead::ReadFailed) LogLine("ReadParameterFile(): %s", error.c_str());
    // NotParameterFile shows a format box and then the load-failure box, while Short shows only
    // the load-failure box.
    switch (DecodeParameterFile(bytes, records)) {
    case ParameterFileContent::Current:
    case ParameterFileContent::Old: return true;
    case ParameterFileContent::NotParameterFile:
        ShowMessage(0, "'%s' nem méréssorozat-paraméter fájl.", path.c_str());
        return LoadFailure(path);
    case ParameterFileContent::Short: break;
    }
    return LoadFailure(path);
}

bool WriteParameterFile(const WFilePath& path, const ParameterRecords& records, WString& error)
{
    const std::vector<std::uint8_t> bytes = EncodeParameterFile(records);
    WAtomicFile file(path);
    // The && chain stops at the first failing step, so Commit, which puts the new bytes in place,
    // runs only after Open and the whole Write succeeded.
    const bool written = file.Open() && file.Write(bytes.data(), bytes.size()) && file.Commit();
    if (!written) error = file.ErrorText();
    return written;
}
