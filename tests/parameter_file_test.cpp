// Parameter files: the current form byte for byte, the old form's conversion,
// every length and magic with its boxes, files that are not regular, and
// saving that fails without touching the old file.
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/ParameterFile.h"
#include "support/DialogScript.h"
#include "support/SequenceFixtures.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace {

// Warning shown when a load fails, with the path in place of %s. In the cases below it comes last,
// after any not-a-parameter-file warning.
constexpr const char* LoadFailed = "Nem sikerült betölteni a paramétereket a\n'%s' fájlból.";
// Warning shown before the load-failed one when the content is not a parameter file at all: under
// four bytes, or a foreign magic.
constexpr const char* NotParameters = "'%s' nem méréssorozat-paraméter fájl.";

// Compares the raw bytes of the whole array, so NaN values, terminators and spare bytes all count.
// A float-by-float comparison would fail on NaN.
bool SameBits(const ParameterRecords& a, const ParameterRecords& b)
{
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

Bytes Resized(Bytes bytes, std::size_t size)
{
    // Grows or shrinks the buffer. Added bytes are 0x33 rather than zero, so bytes past a form's
    // length are never mistaken for zero padding.
    bytes.resize(size, 0x33);
    return bytes;
}

TEST(ParameterFile, CurrentFormIsTheMagicAndTheRecordsByteForByte)
{
    const ParameterRecords records = VariedRecords();
    const Bytes expected = CurrentFileBytes(records);
    // 4704 is the 4-byte magic plus 25 records of 188 bytes each.
    ASSERT_EQ(expected.size(), 4704u);
    EXPECT_EQ(EncodeParameterFile(records), expected);

    ParameterRecords read;
    ASSERT_EQ(DecodeParameterFile(expected, read), ParameterFileContent::Current);
    EXPECT_TRUE(SameBits(read, records)) << "spare bytes, terminator, NaN and infinity come back as they were";
    // Re-encoding the decoded records must give the same bytes, so decoding loses nothing.
    EXPECT_EQ(EncodeParameterFile(read), expected);
}

TEST(ParameterFile, OldRecordMovesEveryValueOneKindUpAndDropsTheUnreadBytes)
{
    OldRecordFields old;
    // Fourteen name bytes padded with spaces, then the terminator byte.
    old.nameBytes = std::string("R\xE9gi n\xE9v     ", 14) + '\x07';  // "Régi név", a terminator of 7
    // byte15 and bytes18 are the old record's unread bytes. After conversion the spare fields read
    // zero, not these values.
    old.byte15 = 0x77;
    old.mask = 0xF406;
    old.bytes18[0] = 0x55;
    old.bytes18[1] = 0xAA;
    for (int j = 0; j < 13; ++j) {
        old.start.push_back(100.5f + j);
        old.end.push_back(200 + j);
        old.limit.push_back(-300.25f - j);
    }
    const Bytes bytes = OldRecordBytes(old);
    // An old record is 176 bytes, and each of its three value arrays holds 13 floats.
    const SZABVANY record = ConvertOldSequenceRecord(std::span<const std::uint8_t, 176>(bytes.data(), 176));

    EXPECT_EQ(std::string(record.name.data(), 14), std::string("R\xE9gi n\xE9v     ", 14));
    EXPECT_EQ(record.terminator, 0x07);
    EXPECT_EQ(record.spare, 0);
    EXPECT_EQ(record.spare2[0], 0);
    EXPECT_EQ(record.spare2[1], 0);
    EXPECT_EQ(record.mask, 0xF406);
    // Index 0 of each array is zero after conversion, and old index j lands at j + 1. For example,
    // start[13] becomes 100.5 + 12 = 112.5.
    EXPECT_EQ(record.start[0], 0.0f);
    EXPECT_EQ(record.end[0], 0.0f);
    EXPECT_EQ(record.limit[0], 0.0f);
    for (int j = 0; j < 13; ++j) {
        EXPECT_EQ(record.start[j + 1], 100.5f + j) << j;
        EXPECT_EQ(record.end[j + 1], 200.0f + j) << j;
        EXPECT_EQ(record.limit[j + 1], -300.25f - j) << j;
    }

    // A whole old file converts every record and writes back in the current form.
    std::vector<OldRecordFields> all(25, old);
    all[24].nameBytes = "utolso";
    ParameterRecords read;
    // Twenty-five old records of 176 bytes plus the 4-byte magic make 4404 bytes.
    ASSERT_EQ(DecodeParameterFile(OldFileBytes(all), read), ParameterFileContent::Old);
    EXPECT_EQ(std::string(read[24].name.data(), 6), "utolso");
    // Record 24 keeps its own terminator, 0 here, rather than the 7 of the other records.
    EXPECT_EQ(read[24].terminator, 0);
    // Record 0's old limit[12], -300.25 - 12, ends in the last slot.
    EXPECT_EQ(read[0].limit[13], -312.25f);
}

TEST(ParameterFile, EveryLengthAndMagicDecodesAsItsFormSays)
{
    const Bytes current = CurrentFileBytes(VariedRecords());
    const Bytes old = OldFileBytes(std::vector<OldRecordFields>(25));
    Bytes wrongMagic = current;
    // Changing only the last of the four magic bytes makes the file unrecognised.
    wrongMagic[3] = '$';
    // Under 4 bytes or a foreign magic is not a parameter file, and a known magic with too few
    // bytes is short. Bytes after a full form are ignored. The magic, not the length, picks the
    // form, so old magic at 4704 bytes still decodes as old.
    const struct {
        const char* what;
        Bytes bytes;
        ParameterFileContent content;
    } cases[] = {
        {"empty", {}, ParameterFileContent::NotParameterFile},
        {"3 bytes", Resized(current, 3), ParameterFileContent::NotParameterFile},
        {"the magic alone", Resized(current, 4), ParameterFileContent::Short},
        {"4703 bytes", Resized(current, 4703), ParameterFileContent::Short},
        {"4704 bytes", current, ParameterFileContent::Current},
        {"4705 bytes", Resized(current, 4705), ParameterFileContent::Current},
        {"old, 4403 bytes", Resized(old, 4403), ParameterFileContent::Short},
        {"old, 4404 bytes", old, ParameterFileContent::Old},
        {"old magic, current length", Resized(old, 4704), ParameterFileContent::Old},
        {"another magic", wrongMagic, ParameterFileContent::NotParameterFile},
        {"magic in capitals", {'T', 'N', 'U', '#'}, ParameterFileContent::NotParameterFile},
    };
    for (const auto& c : cases) {
        // Records start with non-zero values, so any partial write by a failed decode would show.
        ParameterRecords records = VariedRecords();
        const ParameterRecords before = records;
        const ParameterFileContent content = DecodeParameterFile(c.bytes, records);
        EXPECT_EQ(content, c.content) << c.what;
        // Only the two successful results may change the records.
        if (content != ParameterFileContent::Current && content != ParameterFileContent::Old) {
            EXPECT_TRUE(SameBits(records, before)) << c.what << ": records untouched";
        }
    }
}

TEST(ParameterFile, ExtensionsByModeAreComparedCaseSensitively)
{
    // Mode 1 accepts .smf and .smp, and mode 2 accepts .tmf and .tmp. Matching is exact in case
    // and looks only at the file name's last extension; a dot in a folder name does not count.
    const struct {
        int mode;
        const char* path;
        bool accepted;
    } cases[] = {
        {1, "/p/a.smf", true},  {1, "/p/a.smp", true},  {1, "/p/a.tmf", false}, {1, "/p/a.SMF", false},
        {1, "/p/a.Smp", false}, {1, "/p/a", false},     {1, "/p/a.smf.txt", false}, {1, "/p.smf/a", false},
        {2, "/p/a.tmf", true},  {2, "/p/a.tmp", true},  {2, "/p/a.smf", false}, {2, "/p/X.TMF", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParameterFileExtensionAccepted(c.mode, WFilePath(c.path)), c.accepted) << c.mode << " " << c.path;
    // The first accepted extension of each mode is the one used when saving.
    EXPECT_STREQ(ParameterFileNamesOf(1).savedExtension, "smf");
    EXPECT_STREQ(ParameterFileNamesOf(2).savedExtension, "tmf");
}

class ParameterFileReadTest : public testing::Test {
protected:
    // Writes the bytes to a file of that name in the temporary folder and returns its path.
    std::string Put(const std::string& name, const Bytes& bytes)
    {
        const std::string path = folder.File(name);
        WriteBytes(path, bytes);
        return path;
    }
    TempFolder folder;
    ParameterRecords records = VariedRecords();
    // Copy of the starting records. Every failed read must leave records equal to it, bit for bit.
    const ParameterRecords before = records;
};

TEST_F(ParameterFileReadTest, FailuresShowTheirBoxesAndKeepTheRecords)
{
    // Zero records are enough, because only the length and the magic of these files matter.
    const Bytes current = CurrentFileBytes(ParameterRecords{});
    // A directory and a FIFO with accepted names must both fail with the load warning alone, not
    // the missing-file information box.
    mkdir(folder.File("mappa.smf").c_str(), 0755);
    mkfifo(folder.File("cso.smf").c_str(), 0644);  // no writer: a blocking open would wait for ever
    const struct {
        const char* name;
        Bytes bytes;
        bool put;
        std::vector<std::pair<int, const char*>> boxes;  // kind, format of the path
    } cases[] = {
        {"nincs.smf", {}, false, {{1, "Nincs ilyen fájl: '%s'."}}},
        {"mappa.smf", {}, false, {{0, LoadFailed}}},
        {"cso.smf", {}, false, {{0, LoadFailed}}},
        {"ures.smf", {}, true, {{0, NotParameters}, {0, LoadFailed}}},
        {"harom.smf", Resized(current, 3), true, {{0, NotParameters}, {0, LoadFailed}}},
        {"idegen.smf", {'m', 'a', 'f', ' ', 0, 0}, true, {{0, NotParameters}, {0, LoadFailed}}},
        {"magic.smf", Resized(current, 4), true, {{0, LoadFailed}}},
        {"rovid.smf", Resized(current, 4703), true, {{0, LoadFailed}}},
        {"rovid.smp", Resized(OldFileBytes(std::vector<OldRecordFields>(25)), 4403), true, {{0, LoadFailed}}},
        {"negyezer.smf", Resized(current, 4000), true, {{0, LoadFailed}}},
    };
    for (const auto& c : cases) {
        // Files marked put are written first. The others are the directory or FIFO made above, or
        // do not exist.
        const std::string path = c.put ? Put(c.name, c.bytes) : folder.File(c.name);
        {
            // Each listed box is registered with the script in the listed order: kind 0 as a
            // warning, any other kind as an information box.
            DialogScript script;
            for (const auto& [kind, format] : c.boxes) {
                const WString text = WString::Format(format, path.c_str());
                if (kind == 0) script.ExpectWarning(text);
                else script.ExpectInformation(text);
            }
            EXPECT_FALSE(ReadParameterFile(WFilePath(path.c_str()), records)) << c.name;
        }
        // Checked once the script's block has closed.
        EXPECT_TRUE(SameBits(records, before)) << c.name;
    }
}

TEST_F(ParameterFileReadTest, WholeFilesOfEitherFormReplaceTheRecords)
{
    const ParameterRecords written = VariedRecords();
    // The content picks the form, not the name. Current bytes under an old-form .smp name load as
    // current, and a 4705-byte .tmf file loads as well.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"uj.smf", CurrentFileBytes(written)},
        {"hosszabb.tmf", Resized(CurrentFileBytes(written), 4705)},
        {"uj_regi_nevvel.smp", CurrentFileBytes(written)},
    };
    for (const auto& c : cases) {
        // Cleared before each read, so a match with written proves that the file supplied every
        // record.
        records = ParameterRecords{};
        // No box is expected, so a successful read must stay silent.
        DialogScript script;  // no box
        ASSERT_TRUE(ReadParameterFile(WFilePath(Put(c.name, c.bytes).c_str()), records)) << c.name;
        EXPECT_TRUE(SameBits(records, written)) << c.name;
    }
    OldRecordFields old;
    old.nameBytes = "regi";
    old.mask = 0x0002;
    old.limit = {250};
    records = ParameterRecords{};
    DialogScript script;
    // Twenty-five copies of one old record under a current-form name; the content decides, so it
    // converts as the old form.
    ASSERT_TRUE(ReadParameterFile(WFilePath(Put("regi_uj_nevvel.smf", OldFileBytes({25, old})).c_str()), records));
    // The old limit[0] moves to limit[1]. Record 3 is one of the 25 identical copies.
    EXPECT_EQ(records[3].limit[1], 250.0f);
    EXPECT_EQ(records[3].mask, 0x0002);
}

TEST_F(ParameterFileReadTest, SavingWritesTheCurrentFormAndFailuresKeepTheOldFile)
{
    const std::string path = folder.File("mentett.smf");
    WString error;
    // Saving to a new path writes exactly the current form of the records.
    ASSERT_TRUE(WriteParameterFile(WFilePath(path.c_str()), records, error));
    EXPECT_EQ(ReadBytes(path), CurrentFileBytes(records));

    // Loading and saving again without an edit gives the same bytes.
    ParameterRecords loaded;
    ASSERT_TRUE(ReadParameterFile(WFilePath(path.c_str()), loaded));
    const std::string again = folder.File("ujra.smf");
    ASSERT_TRUE(WriteParameterFile(WFilePath(again.c_str()), loaded, error));
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));

    // Removed so that the folder holds only the first file for the final name check.
    std::remove(again.c_str());
    const Bytes old = ReadBytes(path);
    // With the folder read-only, no entry can be created, removed or renamed in it.
    chmod(folder.Path().c_str(), 0555);
    {
        Unprivileged user;
        // Saving zero records must fail and put a message in error.
        EXPECT_FALSE(WriteParameterFile(WFilePath(path.c_str()), ParameterRecords{}, error));
        EXPECT_FALSE(error.IsEmpty());
    }
    // Write permission comes back before the file is read again and the folder is cleaned up.
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"mentett.smf"})) << "no temporary file is left";
}

}  // namespace
