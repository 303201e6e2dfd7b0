// Writes the fuzz targets' first inputs, made with the tests' transfer
// builder: a transfer of every block kind in both modes, damaged ones, and
// result files holding them, with the lengths that must be refused.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/SequenceFixtures.h"
#include "support/TransferBuilder.h"

namespace {

// Ten distances and ten reflections shared by the TDR blocks of kinds 11 and 12; the reflections
// alternate in sign, so negative values reach the decoder too.
const std::array<std::uint16_t, 10> Distances{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
const std::array<std::int16_t, 10> Reflections{-1, 2, -3, 4, -5, 6, -7, 8, -9, 10};

// Opened in binary mode so the bytes land unchanged, and truncated so a second run replaces an
// older seed of the same name instead of leaving its tail behind.
void Write(const std::filesystem::path& file, const Bytes& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every transfer gets the same device name, which carries bytes above 0x7F, and the same non-zero
// failed-kinds word; only the qualification and kinds vary.
TransferHeader Header(std::int16_t qualification, std::uint16_t kinds)
{
    TransferHeader h;
    h.qualification = qualification;
    h.kinds = kinds;
    h.deviceName = "Szeged \xE1llom\xE1s";
    h.failedKinds = 0x0024;
    return h;
}

// Kind 1 gives an insulation block, 2 a loop, 11 and 12 both a TDR block, 13 a line voltage, and
// every other kind (3 to 10) a frequency range whose third argument grows with the kind; kind 4,
// for example, gives 10 + 4 * 3 = 22.
void AddBlock(TransferBuilder& t, unsigned kind)
{
    switch (kind) {
    case 1: t.Insulation(100, 1, 2, 3); break;
    case 2: t.Loop(200, 4, 5, 6); break;
    case 11:
    case 12: t.Tdr(6700, Distances, Reflections); break;
    case 13: t.LineVoltage(-48, 0xC123, 50); break;
    default: t.FrequencyRange(-455, 10, static_cast<std::uint16_t>(10 + kind * 3), -120); break;
    }
}

// Thirteen single-block transfers for kinds 1 to 13 come first, so seed-0 is kind 1. They are
// followed by one qualification-1 transfer holding blocks 1 to 12, a header with no blocks, two
// frequency ranges with wide ends, and the three damaged transfers the trailing comments mark.
std::vector<Bytes> Transfers()
{
    std::vector<Bytes> transfers;
    for (unsigned kind = 1; kind <= 13; ++kind) {
        TransferBuilder t(Header(0, static_cast<std::uint16_t>(kind)));
        AddBlock(t, kind);
        transfers.push_back(t.Build());
    }
    TransferBuilder all(Header(1, 0x1FFE));
    for (unsigned kind = 1; kind <= 12; ++kind) AddBlock(all, kind);
    transfers.push_back(all.Build());
    transfers.push_back(TransferBuilder(Header(1, 0)).Build());
    transfers.push_back(TransferBuilder(Header(0, 3)).FrequencyRange(0, 1, 641, 0).Build());
    transfers.push_back(TransferBuilder(Header(0, 9)).FrequencyRange(0, 100, 2200, 0).Build());
    transfers.push_back(TransferBuilder(Header(0, 2)).Loop(1, 2, 3, 4, 6).Build());            // wrong length
    transfers.push_back(TransferBuilder(Header(0, 4)).Frequency(1, 10, 14, 0, {1, 2}, 10).Build());  // cut
    transfers.push_back(TransferBuilder(Header(0, 5)).Frequency(1, 12, 10, 0, {}, 4).Build());  // length 4
    return transfers;
}

// The two lengths are passed apart from the memo and transfer, so a record can claim a length
// other than what follows it; the refused seeds rely on this.
void AppendRecord(Bytes& file, std::uint32_t memoLength, const std::string& memo, std::uint32_t transferLength,
                  const Bytes& transfer)
{
    AppendNumber32(file, memoLength);
    AppendText(file, memo);
    AppendNumber32(file, transferLength);
    file.insert(file.end(), transfer.begin(), transfer.end());
}

// Only the tag and the record count are written, and the count need not match the records appended
// afterwards: "empty" says 0 and the cut file says 2.
Bytes ResultFile(std::uint32_t records)
{
    Bytes file;
    AppendText(file, "maf ");
    AppendNumber32(file, records);
    return file;
}

}  // namespace

// Takes one argument, the seed folder, and exits with 2 otherwise; the "transfer" and
// "result_file" subfolders are created, and existing ones are reused.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path top = argv[1];
    std::filesystem::create_directories(top / "transfer");
    std::filesystem::create_directories(top / "result_file");

    const std::vector<Bytes> transfers = Transfers();
    int n = 0;
    for (const Bytes& t : transfers) Write(top / "transfer" / ("seed-" + std::to_string(n++)), t);

    // The zero byte is appended explicitly so that memo.size(), and with it the stored memo
    // length, counts a terminator; a literal's own terminator would not be part of the string.
    const std::string memo = std::string("meres1.Els\xF5 sor\r\nM\xE1sodik sor") + '\0';
    const auto memoLength = static_cast<std::uint32_t>(memo.size());
    // The "all" file holds every transfer as one record each, under a count equal to the number of
    // transfers.
    Bytes all = ResultFile(static_cast<std::uint32_t>(transfers.size()));
    for (const Bytes& t : transfers) AppendRecord(all, memoLength, memo, static_cast<std::uint32_t>(t.size()), t);
    Write(top / "result_file" / "all", all);

    const Bytes& first = transfers.front();
    const auto firstLength = static_cast<std::uint32_t>(first.size());
    // Each refused file has a valid first record and then a second that claims one of these memo
    // or transfer lengths, while the bytes that follow are still the first transfer's real data.
    const struct {
        const char* name;
        std::uint32_t memoLength;
        std::uint32_t transferLength;
    } refused[] = {
        {"memo-length-ffffffff", 0xFFFFFFFF, firstLength},
        {"transfer-length-80000000", memoLength, 0x80000000},
        {"transfer-length-ffffffff", memoLength, 0xFFFFFFFF},
        {"transfer-length-5002", memoLength, 5002},
        {"transfer-length-16", memoLength, 16},
    };
    for (const auto& r : refused) {
        Bytes file = ResultFile(2);
        AppendRecord(file, memoLength, memo, firstLength, first);
        AppendRecord(file, r.memoLength, memo, r.transferLength, first);
        Write(top / "result_file" / r.name, file);
    }
    Write(top / "result_file" / "empty", ResultFile(0));
    Bytes cut = ResultFile(2);
    AppendRecord(cut, memoLength, memo, firstLength, first);
    AppendRecord(cut, memoLength, memo, firstLength, first);
    // Removing the last five bytes ends the second record's transfer early while the header still
    // counts two records.
    cut.resize(cut.size() - 5);
    Write(top / "result_file" / "cut-second-record", cut);

    // Typed parameter values: accepted, refused, at the edges of a float.
    std::filesystem::create_directories(top / "parameter_text");
    // The texts cover accepted forms, misplaced minus signs and points, a comma, a value too large
    // for a float and one with a long run of zeros before its only non-zero digit.
    const char* texts[] = {"12.5", "-.5", "5.", "1-2", "1.2.3", "1,5", "-", "--1", "99999999999999999999",
                           "0.00000000000000000000000000000000000000000001"};
    n = 0;
    for (const char* text : texts)
        Write(top / "parameter_text" / ("seed-" + std::to_string(n++)), Bytes(text, text + std::strlen(text)));

    // A record as the editor makes it: a blank name, zeros.
    std::filesystem::create_directories(top / "sequence_record");
    // The 188 bytes match the record length the sequence-record target reads, and the 14 spaces
    // fill the name.
    Bytes record(188, 0);
    std::fill(record.begin(), record.begin() + 14, ' ');
    Write(top / "sequence_record" / "fresh", record);

    // Parameter files of both forms, whole, cut and overlong; the frame
    // target reads the same bytes as 25 records.
    std::filesystem::create_directories(top / "parameter_file");
    std::filesystem::create_directories(top / "parameter_frame");
    // The old-form file repeats one record 25 times with mask 0x1FFF and start values 1 to 13; the
    // current form uses the fixtures' varied records.
    const Bytes current = CurrentFileBytes(VariedRecords());
    OldRecordFields oldRecord;
    oldRecord.nameBytes = "R\xE9gi";
    oldRecord.mask = 0x1FFF;
    oldRecord.start = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const Bytes old = OldFileBytes(std::vector<OldRecordFields>(25, oldRecord));
    Write(top / "parameter_file" / "current", current);
    Write(top / "parameter_file" / "old", old);
    // Both cut files are one byte short of their full length.
    Write(top / "parameter_file" / "current-cut", Bytes(current.begin(), current.end() - 1));
    Write(top / "parameter_file" / "old-cut", Bytes(old.begin(), old.end() - 1));
    Bytes longer = current;
    // Padding with spaces to 5000 bytes puts bytes after a whole current file.
    longer.resize(5000, 0x20);
    Write(top / "parameter_file" / "current-longer", longer);
    // Dropping the first four bytes lines the records up with the frame target, which takes record
    // i from byte i times the record size.
    Write(top / "parameter_frame" / "records", Bytes(current.begin() + 4, current.end()));
    return 0;
}
