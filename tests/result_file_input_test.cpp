// Opening what is not an ordinary result file: a FIFO, a device, a huge
// sparse file, a file too large for the memory there is. Each gives one
// warning, returns at once and leaves the measurements already listed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "measurement/Meres.h"
#include "measurement/ResultFile.h"
#include "support/DialogScript.h"
#include "support/MeasurementFakes.h"
#include "support/TempFolder.h"

// An allocation this large fails here as it would on a machine without the
// memory, and the program must cope.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=64:allocator_may_return_null=1";
}

namespace {

constexpr std::uint64_t SixGigabytes = 6ull << 30;
constexpr std::uint64_t AboveTheAllocationLimit = 100ull << 20;

// A file of the given size whose first bytes are start and whose bytes at
// tailAt are tail, the rest a hole.
bool MakeSparse(const std::string& path, const Bytes& start, std::uint64_t size, std::uint64_t tailAt = 0,
                const Bytes& tail = {})
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool written = write(fd, start.data(), start.size()) == static_cast<ssize_t>(start.size()) &&
                         ftruncate(fd, static_cast<off_t>(size)) == 0 &&
                         pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(tailAt)) ==
                             static_cast<ssize_t>(tail.size());
    return close(fd) == 0 && written;
}

class ResultFileInput : public testing::Test {
protected:
    void SetUp() override
    {
        auto* kept = new Meres;
        kept->memo = "korabbi";
        host.measurements.Add(kept);
    }
    void ExpectOneWarningAndTheListKept(const std::string& path, const char* message)
    {
        DialogScript dialogs;
        dialogs.ExpectWarning(WString::Format(message, path.c_str()));
        EXPECT_FALSE(ReadResultFile(path.c_str()));
        EXPECT_TRUE(dialogs.Done());
        ASSERT_EQ(host.measurements.Count(), 1u);
        EXPECT_EQ(host.measurements[0]->memo, "korabbi");
    }

    TempFolder folder;
    TestMeasurementHost host;
};

TEST_F(ResultFileInput, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
    const std::string fifo = folder.File("cso.maf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string zero = folder.File("nulla.maf");
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    const std::string directory = folder.File("mappa.maf");
    ASSERT_TRUE(std::filesystem::create_directory(directory));
    for (const std::string& path : {fifo, zero, directory}) {
        SCOPED_TRACE(path);
        ExpectOneWarningAndTheListKept(path, "Nem sikerült megnyitni a '%s' fájlt.");
    }
}

TEST_F(ResultFileInput, SparseSixGigabytesAreNoResultFile)
{
    const std::string path = folder.File("lyukas.maf");
    ASSERT_TRUE(MakeSparse(path, {}, SixGigabytes));
    ExpectOneWarningAndTheListKept(path, "'%s' nem mérési-eredmény fájl.");
}

// A valid start in front of more bytes than memory can take: the records
// are read one by one, each costing what it holds, and what is past them is
// never read. Three records of zero bytes (damaged transfers, one warning),
// then a record whose memo field claims nearly 4 GiB of zeros: its text ends
// at the first zero and the rest is passed over unread up to its transfer.
TEST_F(ResultFileInput, RecordsAreReadOneByOneWhateverTheFileSize)
{
    constexpr std::uint32_t TransferBytes = 20;  // long enough to be kept, too short for a header
    constexpr std::uint32_t HugeMemoBytes = 0xFFFFFFF0;
    constexpr std::uint64_t StartBytes = 8;  // the magic and the count
    Bytes zeroRecords;
    for (int i = 0; i < 3; ++i) {
        AppendNumber32(zeroRecords, 0);
        AppendNumber32(zeroRecords, TransferBytes);
        zeroRecords.insert(zeroRecords.end(), TransferBytes, 0);
    }
    Bytes hugeMemo;
    AppendNumber32(hugeMemo, HugeMemoBytes);
    Bytes transferLength;
    AppendNumber32(transferLength, TransferBytes);
    const struct {
        const char* name;
        std::uint32_t count;
        Bytes records;
        std::uint64_t size;
        std::uint64_t tailAt;  // where tail lies, in the hole
        Bytes tail;
    } cases[] = {
        {"three records of zero bytes", 3, zeroRecords, AboveTheAllocationLimit, 0, {}},
        {"a memo field of 4 GiB", 1, hugeMemo, SixGigabytes, StartBytes + hugeMemo.size() + HugeMemoBytes,
         transferLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes start = {'m', 'a', 'f', ' '};
        AppendNumber32(start, c.count);
        start.insert(start.end(), c.records.begin(), c.records.end());
        const std::string path = folder.File("nagy.maf");
        ASSERT_TRUE(MakeSparse(path, start, c.size, c.tailAt, c.tail));
        const std::size_t before = host.measurements.Count();
        DialogScript dialogs;
        dialogs.ExpectWarning("Hibás adatok érkezdtek. Küldje el újra!");
        EXPECT_TRUE(ReadResultFile(path.c_str()));
        EXPECT_TRUE(dialogs.Done());
        ASSERT_EQ(host.measurements.Count(), before + c.count);
        EXPECT_EQ(host.measurements[0]->memo, "korabbi");
        for (std::size_t i = before; i < host.measurements.Count(); ++i) {
            EXPECT_TRUE(host.measurements[i]->memo.IsEmpty());
            EXPECT_EQ(host.measurements[i]->raw, Bytes(TransferBytes, 0));
        }
    }
}

}  // namespace
