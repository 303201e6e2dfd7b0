// Result files: reading fixtures assembled field by field, writing them back
// byte for byte, the memo's front, and saves that fail without losing data.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "measurement/Meres.h"
#include "measurement/ResultFile.h"
#include "support/DialogScript.h"
#include "support/LogLineCapture.h"
#include "support/MeasurementFakes.h"
#include "support/SpecialNodes.h"
#include "support/TempFolder.h"
#include "support/TransferBuilder.h"
#include "support/Unprivileged.h"

// Any allocation this large is a length taken from a file unchecked; a
// process this large is a reader listing what a file does not hold, stopped
// before it takes the machine's memory.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=64:hard_rss_limit_mb=1024";
}

namespace {

constexpr const char* Damaged = "Hibás adatok érkezdtek. Küldje el újra!";

TransferHeader LineNoiseHeader()
{
    TransferHeader h;
    h.memoryNumber = 7;
    h.kinds = Kind::LineNoise;
    return h;
}

// A fault-finding line-noise transfer and a qualification one.
Bytes LineNoiseTransfer()
{
    return TransferBuilder(LineNoiseHeader()).FrequencyRange(-300, 10, 20, -512, -600).Build();
}

Bytes QualificationTransfer()
{
    TransferHeader h;
    h.memoryNumber = 12;
    h.qualification = 1;
    h.deviceName = "Szeged \xE1llom\xE1s";  // Windows-1250
    h.kinds = (1 << 1) | (1 << 2);
    h.failedKinds = 1 << 2;
    return TransferBuilder(h).Insulation(100, 500, 600, 700).Loop(2000, 2100, 1000, 1100).Build();
}

// One record as the format table has it: L, the memo bytes and their zero
// (counted in L), T, the transfer.
void AppendRecord(Bytes& file, const std::string& memoBytes, const Bytes& transfer)
{
    AppendNumber32(file, static_cast<std::uint32_t>(memoBytes.size() + 1));
    AppendText(file, memoBytes);
    file.push_back(0);
    AppendNumber32(file, static_cast<std::uint32_t>(transfer.size()));
    file.insert(file.end(), transfer.begin(), transfer.end());
}

Bytes FileStart(std::uint32_t records)
{
    Bytes file = {0x6D, 0x61, 0x66, 0x20};  // "maf "
    AppendNumber32(file, records);
    return file;
}

// The golden file of two measurements saved into meres1.maf.
Bytes GoldenFile()
{
    Bytes file = FileStart(2);
    AppendRecord(file, "meres1.K\xE1" "bel 3", LineNoiseTransfer());  // "meres1.Kábel 3"
    AppendRecord(file, "meres1.", QualificationTransfer());
    return file;
}

Meres* Decoded(const Bytes& transfer, const char* memo)
{
    auto* m = new Meres;
    m->raw = transfer;
    m->rawCount = static_cast<int>(transfer.size());
    EXPECT_TRUE(m->DecodeTransfer());
    m->memo = memo;
    return m;
}

class ResultFileTest : public testing::Test {
protected:
    DialogScript noUnexpectedDialog;
    TempFolder folder;
    TestMeasurementHost host;

    std::string Put(const std::string& name, const Bytes& bytes)
    {
        const std::string path = folder.File(name);
        WriteBytes(path, bytes);
        return path;
    }
    // Received, not yet saved measurements.
    void AddReceived()
    {
        host.receiving = true;
        host.measurements.Add(Decoded(LineNoiseTransfer(), "Kábel 3"));
        host.measurements.Add(Decoded(QualificationTransfer(), ""));
        host.receiving = false;
    }
};

TEST_F(ResultFileTest, ReadsTheGoldenFile)
{
    const std::string path = Put("meres1.maf", GoldenFile());
    ASSERT_TRUE(ReadResultFile(path.c_str()));
    ASSERT_EQ(host.measurements.Count(), 2u);
    const Meres* noise = host.measurements[0];
    const Meres* qualification = host.measurements[1];
    EXPECT_EQ(host.addedToTree, (std::vector<Meres*>{host.measurements[0], host.measurements[1]}));
    EXPECT_EQ(host.selected, qualification);

    EXPECT_EQ(noise->memo, "meres1.Kábel 3");
    EXPECT_EQ(noise->fileTitle, "meres1");
    EXPECT_FALSE(noise->unsaved);
    EXPECT_EQ(noise->raw, LineNoiseTransfer());
    EXPECT_EQ(noise->header->memoryNumber, 7);
    const FrequencyBlock* block = noise->KindFrequencyBlock(Kind::LineNoise);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->count, 11);
    EXPECT_DOUBLE_EQ(block->points[0], -60.0);

    EXPECT_EQ(qualification->memo, "meres1.");
    EXPECT_EQ(qualification->MeasurementNameText(), "Szeged állomás");
    ASSERT_NE(qualification->insulation, nullptr);
    ASSERT_NE(qualification->loop, nullptr);
    EXPECT_FALSE(qualification->KindPassed(2));
}

TEST_F(ResultFileTest, WriterOutputEqualsTheGoldenFile)
{
    AddReceived();
    const std::string path = folder.File("meres1.maf");
    ASSERT_TRUE(WriteResultFile(path.c_str(), true));
    EXPECT_EQ(ReadBytes(path), GoldenFile());
    for (const Meres* m : host.measurements) {
        EXPECT_FALSE(m->unsaved);
        EXPECT_EQ(m->fileTitle, "meres1");
    }
    EXPECT_EQ(host.measurements[0]->memo, "meres1.Kábel 3");
    EXPECT_EQ(host.measurements[1]->memo, "meres1.");

    // Read back and written again under the same title: the same bytes.
    TestMeasurementHost reader;
    ASSERT_TRUE(ReadResultFile(path.c_str()));
    ASSERT_EQ(reader.measurements.Count(), 2u);
    ASSERT_TRUE(WriteResultFile(path.c_str(), true));
    EXPECT_EQ(ReadBytes(path), GoldenFile());
}

TEST_F(ResultFileTest, SavingTheSelectedMeasurementWritesOneRecord)
{
    AddReceived();
    host.selected = host.measurements[1];
    const std::string path = folder.File("egy.maf");
    ASSERT_TRUE(WriteResultFile(path.c_str(), false));
    Bytes expected = FileStart(1);
    AppendRecord(expected, "egy.", QualificationTransfer());
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_TRUE(host.measurements[0]->unsaved);
    EXPECT_FALSE(host.measurements[1]->unsaved);
}

TEST(MemoFront, TitleReplacesOnlyItsOwnFront)
{
    struct Case {
        const char* fileTitle;
        const char* memo;
        const char* title;
        const char* saved;
    };
    const Case cases[] = {
        {"", "Kábel 3", "meres1", "meres1.Kábel 3"},
        {"meres1", "meres1.Kábel 3", "archiv", "archiv.Kábel 3"},
        {"", "", "meres1", "meres1."},
        {"", "a.b.c", "meres1", "meres1.a.b.c"},
        {"meres1", "a.b.c", "archiv", "archiv.a.b.c"},
        {"meres1", "meres10.x", "b", "b.meres10.x"},
        {"meres1", "meres1", "b", "b.meres1"},          // the title without its point
        {"hetfo.2024", "hetfo.2024.Kábel", "kedd", "kedd.Kábel"},
        {"meres1", "meres1.", "meres1", "meres1."},
        {"", "x", "日本", "??.x"},                       // no Windows-1250 bytes for these
        {"日本", "??.x", "b", "b.x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileTitle << " / " << c.memo << " -> " << c.title);
        Meres m;
        m.fileTitle = c.fileTitle;
        m.memo = c.memo;
        EXPECT_EQ(m.SavedMemo(c.title), c.saved);
    }
}

TEST_F(ResultFileTest, AccentedTwoLineMemoUnderATitleWithAPoint)
{
    // L counts the Windows-1250 bytes; the CR LF stays as it is.
    const std::string memoBytes = "hetfo.2024.Els\xF5 sor\r\nM\xE1sodik sor";
    Bytes golden = FileStart(1);
    AppendRecord(golden, memoBytes, LineNoiseTransfer());
    ASSERT_EQ(golden[8], memoBytes.size() + 1);
    const std::string path = Put("hetfo.2024.maf", golden);

    ASSERT_TRUE(ReadResultFile(path.c_str()));
    ASSERT_EQ(host.measurements.Count(), 1u);
    Meres* m = host.measurements[0];
    EXPECT_EQ(m->memo, "hetfo.2024.Első sor\r\nMásodik sor");
    EXPECT_EQ(m->fileTitle, "hetfo.2024");

    ASSERT_TRUE(WriteResultFile(path.c_str(), true));
    EXPECT_EQ(ReadBytes(path), golden);

    // Received with that memo and saved the first time: the same record.
    TestMeasurementHost fresh;
    fresh.measurements.Add(Decoded(LineNoiseTransfer(), "Első sor\r\nMásodik sor"));
    const std::string second = folder.File("hetfo.2024.maf");
    ASSERT_TRUE(WriteResultFile(second.c_str(), true));
    EXPECT_EQ(ReadBytes(second), golden);
}

TEST_F(ResultFileTest, MemoFields)
{
    const Bytes noise = LineNoiseTransfer();
    const std::string transfer(noise.begin(), noise.end());
    Bytes file = FileStart(3);
    AppendNumber32(file, 0);  // L = 0: an empty memo
    AppendNumber32(file, static_cast<std::uint32_t>(transfer.size()));
    AppendText(file, transfer);
    AppendNumber32(file, 3);  // no zero byte: all three bytes
    AppendText(file, "abc");
    AppendNumber32(file, static_cast<std::uint32_t>(transfer.size()));
    AppendText(file, transfer);
    AppendNumber32(file, 6);  // the memo ends at its first zero byte
    AppendText(file, std::string("ab\0cd\0", 6));
    AppendNumber32(file, static_cast<std::uint32_t>(transfer.size()));
    AppendText(file, transfer);
    ASSERT_TRUE(ReadResultFile(Put("memo.maf", file).c_str()));
    ASSERT_EQ(host.measurements.Count(), 3u);
    EXPECT_EQ(host.measurements[0]->memo, "");
    EXPECT_EQ(host.measurements[1]->memo, "abc");
    EXPECT_EQ(host.measurements[2]->memo, "ab");
}

TEST_F(ResultFileTest, AFileWithoutRecordsReadsAsSuccess)
{
    ASSERT_TRUE(ReadResultFile(Put("ures.maf", FileStart(0)).c_str()));
    EXPECT_EQ(host.measurements.Count(), 0u);
}

TEST_F(ResultFileTest, EveryReadingFailureWithItsMessage)
{
    const auto withRecord = [](std::uint32_t memoLength, const std::string& memo, std::optional<std::uint32_t> t,
                               const Bytes& transfer) {
        Bytes file = FileStart(1);
        AppendNumber32(file, memoLength);
        AppendText(file, memo);
        if (t) AppendNumber32(file, *t);
        file.insert(file.end(), transfer.begin(), transfer.end());
        return file;
    };
    const Bytes transfer = LineNoiseTransfer();
    const auto size = static_cast<std::uint32_t>(transfer.size());
    Bytes over5000(5002, 0);
    struct Case {
        const char* name;
        std::optional<Bytes> content;  // none: the file does not exist
        const char* message;
    };
    const char* notResultFile = "'%s' nem mérési-eredmény fájl.";
    const char* cannotRead = "Nem sikerült beolvasni az adatokat a '%s' fájlból.";
    Bytes cutTransfer = withRecord(1, std::string(1, '\0'), size, transfer);
    cutTransfer.pop_back();
    const Case cases[] = {
        {"missing file", std::nullopt, "Nem sikerült megnyitni a '%s' fájlt."},
        {"magic in capitals", Bytes{'M', 'A', 'F', ' ', 0, 0, 0, 0}, notResultFile},
        {"shorter than the magic", Bytes{'m', 'a', 'f'}, notResultFile},
        {"empty file", Bytes{}, notResultFile},
        {"no record count", Bytes{'m', 'a', 'f', ' ', 1, 0}, cannotRead},
        {"a record promised, none there", FileStart(1), cannotRead},
        {"memo cut", withRecord(10, "abc", std::nullopt, {}), cannotRead},
        {"no transfer length", withRecord(1, std::string(1, '\0'), std::nullopt, {}), cannotRead},
        {"transfer cut", cutTransfer, cannotRead},
        {"transfer above 5000 bytes", withRecord(1, std::string(1, '\0'), 5002, over5000), cannotRead},
        // Shorter than a header and its checksum word: no measurement.
        {"transfer of 0 bytes", withRecord(1, std::string(1, '\0'), 0, {}), cannotRead},
        {"transfer of 16 bytes", withRecord(1, std::string(1, '\0'), 16, Bytes(16, 0)), cannotRead},
        {"transfer of 17 bytes", withRecord(1, std::string(1, '\0'), 17, Bytes(17, 0)), cannotRead},
        {"L = 0xFFFFFFFF", withRecord(0xFFFFFFFF, "abc", size, transfer), cannotRead},
        {"T = 0x80000000", withRecord(1, std::string(1, '\0'), 0x80000000, transfer), cannotRead},
        {"T = 0xFFFFFFFF", withRecord(1, std::string(1, '\0'), 0xFFFFFFFF, transfer), cannotRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("hibas.maf");
        std::filesystem::remove(path);
        if (c.content) WriteBytes(path, *c.content);
        DialogScript dialogs;
        dialogs.ExpectWarning(WString::Format(c.message, path.c_str()));
        EXPECT_FALSE(ReadResultFile(path.c_str()));
        EXPECT_EQ(host.measurements.Count(), 0u);
    }
}

TEST_F(ResultFileTest, ACutSecondRecordKeepsTheFirst)
{
    Bytes file = FileStart(2);
    AppendRecord(file, "elso", LineNoiseTransfer());
    AppendRecord(file, "masodik", QualificationTransfer());
    file.resize(file.size() - 3);
    const std::string path = Put("felbe.maf", file);
    DialogScript dialogs;
    dialogs.ExpectWarning(WString::Format("Nem sikerült beolvasni az adatokat a '%s' fájlból.", path.c_str()));
    EXPECT_FALSE(ReadResultFile(path.c_str()));
    ASSERT_EQ(host.measurements.Count(), 1u);
    EXPECT_EQ(host.measurements[0]->memo, "elso");
    EXPECT_EQ(host.addedToTree.size(), 1u);
    EXPECT_EQ(host.selected, host.measurements[0]);  // the last one listed is selected
}

// The smallest transfer is listed (its header does not fit, so it shows the
// damaged-data warning); one byte less ends the reading, and what was read
// before stays listed.
TEST_F(ResultFileTest, TheSmallestTransferIsListedAShorterOneEndsTheReading)
{
    const Bytes smallest(MinTransferBytes, 0);
    Bytes file = FileStart(4);
    AppendRecord(file, "elso", LineNoiseTransfer());
    AppendRecord(file, "legkisebb", smallest);
    AppendRecord(file, "rovid", Bytes(MinTransferBytes - 1, 0));
    AppendRecord(file, "utana", QualificationTransfer());
    const std::string path = Put("rovid.maf", file);
    DialogScript dialogs;
    dialogs.ExpectWarning(Damaged);
    dialogs.ExpectWarning(WString::Format("Nem sikerült beolvasni az adatokat a '%s' fájlból.", path.c_str()));
    EXPECT_FALSE(ReadResultFile(path.c_str()));
    EXPECT_TRUE(dialogs.Done());
    ASSERT_EQ(host.measurements.Count(), 2u);
    EXPECT_EQ(host.measurements[0]->memo, "elso");
    EXPECT_EQ(host.measurements[1]->memo, "legkisebb");
    EXPECT_EQ(host.measurements[1]->raw, smallest);
    EXPECT_EQ(host.addedToTree.size(), 2u);
}

long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A record count far beyond the file over gigabytes of zero bytes: eight of
// them would make an empty record each, so the reading must end at the first
// and take no memory for the rest.
TEST_F(ResultFileTest, ZerosAfterTheLastRecordEndTheReadingWithoutFillingTheMemory)
{
    constexpr std::uintmax_t ZeroBytes = std::uintmax_t{7} << 30;  // sparse: no room on the disk
    constexpr long AllowedGrowthKilobytes = 32 << 10;
    Bytes file = FileStart(0xFFFFFFFF);
    for (const char* memo : {"egy", "ketto", "harom"}) AppendRecord(file, memo, LineNoiseTransfer());
    const std::string path = Put("nullak.maf", file);
    std::filesystem::resize_file(path, file.size() + ZeroBytes);

    const long before = PeakResidentKilobytes();
    DialogScript dialogs;
    dialogs.ExpectWarning(WString::Format("Nem sikerült beolvasni az adatokat a '%s' fájlból.", path.c_str()));
    EXPECT_FALSE(ReadResultFile(path.c_str()));
    EXPECT_TRUE(dialogs.Done());
    EXPECT_LT(PeakResidentKilobytes() - before, AllowedGrowthKilobytes);
    ASSERT_EQ(host.measurements.Count(), 3u);
    EXPECT_EQ(host.measurements[2]->memo, "harom");
    EXPECT_EQ(host.addedToTree.size(), 3u);
}

TEST_F(ResultFileTest, DamagedStoredTransfersAreListedAndSavedBackUnchanged)
{
    TransferHeader h;
    h.qualification = 1;
    h.kinds = (1 << 1) | (1 << 3) | (1 << 4);
    // Kind 3's range needs 11 points and has 3; kind 4 after it is not decoded.
    const Bytes damagedBlock = TransferBuilder(h)
                                   .Insulation(1, 2, 3, 4)
                                   .Frequency(0, 10, 20, 0, {1, 2, 3})
                                   .FrequencyRange(0, 10, 12, 0)
                                   .Build();
    const Bytes cutHeader(20, 0x11);  // no room for a header
    Bytes file = FileStart(2);
    AppendRecord(file, "x.a", damagedBlock);
    AppendRecord(file, "x.b", cutHeader);
    const std::string path = Put("x.maf", file);

    DialogScript dialogs;
    dialogs.ExpectWarning(Damaged);  // once for the file
    ASSERT_TRUE(ReadResultFile(path.c_str()));
    ASSERT_EQ(host.measurements.Count(), 2u);
    const Meres* listed = host.measurements[0];
    EXPECT_NE(listed->insulation, nullptr);
    EXPECT_EQ(listed->KindFrequencyBlock(3), nullptr);
    EXPECT_EQ(listed->KindFrequencyBlock(4), nullptr);
    const Meres* zeroed = host.measurements[1];
    EXPECT_EQ(zeroed->header->memoryNumber, 0);
    EXPECT_EQ(zeroed->header->qualification, 0);
    EXPECT_EQ(zeroed->header->kinds, 0);
    EXPECT_EQ(zeroed->raw, cutHeader);

    ASSERT_TRUE(WriteResultFile(path.c_str(), true));
    EXPECT_EQ(ReadBytes(path), file);
}

// However many records are damaged, each open shows the warning once; the
// others go to the log, and every measurement is listed.
TEST_F(ResultFileTest, ManyDamagedRecordsGiveOneBoxPerOpen)
{
    constexpr std::uint32_t Records = 1000;
    constexpr std::uint32_t TransferBytes = 20;  // long enough to be kept, too short for a header
    Bytes file = FileStart(Records);
    for (std::uint32_t i = 0; i < Records; ++i) {
        AppendNumber32(file, 0);  // no memo field
        AppendNumber32(file, TransferBytes);
        file.insert(file.end(), TransferBytes, 0);
    }
    const std::string path = Put("uresek.maf", file);
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        LogLineCapture log;
        DialogScript dialogs;
        dialogs.ExpectWarning(Damaged);
        ASSERT_TRUE(ReadResultFile(path.c_str()));
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), Damaged), Records - 1);
        EXPECT_EQ(host.measurements.Count(), open * Records);
    }
}

// The marks, memos and titles of every measurement of the list.
std::vector<std::string> Marks(const TestMeasurementHost& host)
{
    std::vector<std::string> marks;
    for (const Meres* m : host.measurements)
        marks.push_back(std::string(m->unsaved ? "unsaved " : "saved ") + m->fileTitle.Std() + " " + m->memo.Std());
    return marks;
}

TEST_F(ResultFileTest, SaveIntoAReadOnlyFolderKeepsTheOldFileAndEveryMark)
{
    AddReceived();
    const Bytes old = GoldenFile();
    const std::string path = Put("meres1.maf", old);
    const std::vector<std::string> before = Marks(host);
    chmod(folder.Path().c_str(), 0555);
    {
        DialogScript dialogs;
        dialogs.ExpectWarning(WString::Format("Nem sikerült felírni a '%s' fájlt.", path.c_str()));
        Unprivileged user;
        EXPECT_FALSE(WriteResultFile(path.c_str(), true));
    }
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Marks(host), before);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"meres1.maf"}));
}

// Root may write anything; a file without write permission is still kept.
TEST_F(ResultFileTest, SaveOverAReadOnlyFileKeepsItAndEveryMark)
{
    AddReceived();
    const Bytes old = GoldenFile();
    const std::string path = Put("meres1.maf", old);
    chmod(path.c_str(), 0444);
    const std::vector<std::string> before = Marks(host);
    DialogScript dialogs;
    dialogs.ExpectWarning(WString::Format("Nem sikerült felírni a '%s' fájlt.", path.c_str()));
    EXPECT_FALSE(WriteResultFile(path.c_str(), true));
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Marks(host), before);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"meres1.maf"}));
}

// A result file's name that links to a FIFO or a terminal: the save is
// refused with the usual warning and the node stays what it was.
TEST_F(ResultFileTest, SaveThroughALinkToANodeThatIsNoFileKeepsTheNodeAndEveryMark)
{
    AddReceived();
    const std::vector<std::string> before = Marks(host);
    SpecialNodes special(folder);
    const std::string path = folder.File("meres1.maf");
    for (const SpecialNodes::Node& node : special.All()) {
        SCOPED_TRACE(node.kind);
        SpecialNodes::LinkTo(node, path);
        DialogScript dialogs;
        dialogs.ExpectWarning(WString::Format("Nem sikerült felírni a '%s' fájlt.", path.c_str()));
        EXPECT_FALSE(WriteResultFile(path.c_str(), true));
        EXPECT_TRUE(dialogs.Done());
        EXPECT_TRUE(SpecialNodes::Unchanged(node, path));
        EXPECT_EQ(Marks(host), before);
    }
}

TEST_F(ResultFileTest, AWriteErrorMidwayKeepsTheOldFileAndEveryMark)
{
    // Three records of full-size transfers; the file may grow to a little
    // more than one, so the write fails in the second, past any buffer.
    for (int i = 0; i < 3; ++i) {
        auto* m = new Meres;
        m->raw.assign(MaxTransferBytes, static_cast<std::uint8_t>(i));
        m->rawCount = MaxTransferBytes;
        m->memo = "mérés " + std::to_string(i);
        m->unsaved = true;
        host.measurements.Add(m);
    }
    const Bytes old = GoldenFile();
    const std::string path = Put("meres1.maf", old);
    const std::vector<std::string> before = Marks(host);

    constexpr rlim_t FileSizeLimit = 7000;  // the second record does not fit
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = FileSizeLimit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = WriteResultFile(path.c_str(), true);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Marks(host), before);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"meres1.maf"}));
}

}  // namespace
