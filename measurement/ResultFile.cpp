#include "measurement/ResultFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "common/Messages.h"
#include "measurement/LittleEndian.h"
#include "measurement/MeasurementListHost.h"
#include "measurement/Meres.h"
#include "platform/WAtomicFile.h"
#include "platform/WCodePage.h"
#include "platform/WFileReader.h"

namespace {

constexpr std::size_t NumberBytes = sizeof(std::uint32_t);
constexpr std::size_t MagicBytes = sizeof ResultFileMagic;
// A memo field is read in pieces of this size, up to its zero byte.
constexpr std::size_t MemoChunkBytes = std::size_t{16} << 10;

bool WriteNumber(WAtomicFile& file, std::uint32_t value)
{
    std::uint8_t bytes[NumberBytes];
    PutLittleEndian(bytes, value);
    return file.Write(bytes, sizeof bytes);
}

// Where a result file's bytes come from, in file order. Nothing is taken
// that is not there: every length is compared with Left first.
class ResultSource {
public:
    virtual ~ResultSource() = default;
    // The bytes not yet taken, as the size at the open counts them.
    virtual std::uint64_t Left() const = 0;
    // The next count bytes; false when fewer are there or the read failed.
    virtual bool Take(void* buffer, std::size_t count) = 0;
    // Passes over the next count bytes; false as Take.
    virtual bool Skip(std::uint64_t count) = 0;
    // Why the last read failed; empty when the bytes ran out.
    virtual WString ErrorText() const { return WString(); }

    bool Number(std::uint32_t& value)
    {
        std::uint8_t bytes[NumberBytes];
        if (!Take(bytes, sizeof bytes)) return false;
        value = LittleEndianValue<std::uint32_t>(bytes);
        return true;
    }
};

// The bytes of a file already in memory.
class MemorySource final : public ResultSource {
public:
    MemorySource(const std::uint8_t* data, std::size_t size) : reader_(data, size) {}
    std::uint64_t Left() const override { return reader_.Left(); }
    bool Take(void* buffer, std::size_t count) override { return reader_.Take(buffer, count); }
    bool Skip(std::uint64_t count) override
    {
        return count <= Left() && reader_.Skip(static_cast<std::size_t>(count));
    }

private:
    LittleEndianReader reader_;
};

// An open file read through one buffer, so that a record's small fields cost
// no call of their own; nothing beyond the size at the open is read, should
// the file grow meanwhile, and a memo's bytes after its zero are passed over
// without being read.
class FileSource final : public ResultSource {
public:
    explicit FileSource(WFileReader& file) : file_(file), unread_(file.Size()) {}
    std::uint64_t Left() const override { return unread_ + (end_ - at_); }
    bool Take(void* buffer, std::size_t count) override
    {
        if (count > Left()) return false;
        auto* out = static_cast<std::uint8_t*>(buffer);
        const std::size_t buffered = std::min(count, end_ - at_);
        if (buffered > 0) std::memcpy(out, buffer_.data() + at_, buffered);
        at_ += buffered;
        const std::size_t rest = count - buffered;
        if (rest == 0) return true;
        if (rest >= BufferBytes) return ReadInto(out + buffered, rest) == rest;
        at_ = 0;
        end_ = ReadInto(buffer_.data(), static_cast<std::size_t>(std::min<std::uint64_t>(BufferBytes, unread_)));
        if (end_ < rest) return false;
        std::memcpy(out + buffered, buffer_.data(), rest);
        at_ = rest;
        return true;
    }
    bool Skip(std::uint64_t count) override
    {
        if (count > Left()) return false;
        const std::size_t buffered = static_cast<std::size_t>(std::min<std::uint64_t>(count, end_ - at_));
        at_ += buffered;
        const std::uint64_t rest = count - buffered;
        if (rest == 0) return true;
        if (!file_.Skip(rest)) return false;
        unread_ -= rest;
        return true;
    }
    WString ErrorText() const override { return file_.ErrorText(); }

private:
    // Big enough for most records at once, small beside the program's size.
    static constexpr std::size_t BufferBytes = std::size_t{64} << 10;

    std::size_t ReadInto(std::uint8_t* to, std::size_t count)
    {
        std::size_t got = 0;
        file_.Read(to, count, got);
        unread_ -= got;
        return got;
    }

    WFileReader& file_;
    std::uint64_t unread_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(BufferBytes);
    std::size_t at_ = 0;
    std::size_t end_ = 0;
};

// The memo field of fieldBytes: its text up to the first zero byte (all of it
// when there is none); what follows the zero is passed over unread.
bool ReadMemo(ResultSource& source, std::uint32_t fieldBytes, std::string& text)
{
    text.clear();
    if (fieldBytes > source.Left()) return false;
    char chunk[MemoChunkBytes];
    std::uint64_t left = fieldBytes;
    while (left > 0) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(left, sizeof chunk));
        if (!source.Take(chunk, count)) return false;
        left -= count;
        if (const void* zero = std::memchr(chunk, 0, count)) {
            text.append(chunk, static_cast<std::size_t>(static_cast<const char*>(zero) - chunk));
            return source.Skip(left);
        }
        text.append(chunk, count);
    }
    return true;
}

// One record into the measurement: the memo, then the transfer of
// MinTransferBytes to MaxTransferBytes; false when the record is not there
// whole. A shorter transfer holds no measurement, and listing one would let a
// run of zero bytes (eight of them make a record) fill the memory.
bool ReadRecord(ResultSource& source, Meres& measurement)
{
    std::uint32_t memoBytes = 0;
    std::string memo;
    if (!source.Number(memoBytes) || !ReadMemo(source, memoBytes, memo)) return false;
    std::uint32_t transferBytes = 0;
    if (!source.Number(transferBytes) || transferBytes < static_cast<std::uint32_t>(MinTransferBytes) ||
        transferBytes > static_cast<std::uint32_t>(MaxTransferBytes) || transferBytes > source.Left())
        return false;
    measurement.raw.resize(transferBytes);
    if (!source.Take(measurement.raw.data(), transferBytes)) return false;
    measurement.rawCount = static_cast<int>(transferBytes);
    measurement.memo = Cp1250ToUtf8(memo);
    return true;
}

bool ReadFailure(const WFilePath& path, const ResultSource& source)
{
    const WString error = source.ErrorText();
    if (!error.IsEmpty()) LogLine("ReadResultFile(): %s", error.c_str());
    ShowMessage(0, "Nem sikerült beolvasni az adatokat a '%s' fájlból.", path.c_str());
    return false;
}

bool NotAResultFile(const WFilePath& path)
{
    ShowMessage(0, "'%s' nem mérési-eredmény fájl.", path.c_str());
    return false;
}

}  // namespace

WString Meres::SavedMemo(const WString& title) const
{
    const std::string& text = memo.Std();
    std::string rest = text;
    if (!fileTitle.IsEmpty()) {
        const std::string front = RestrictToCp1250(fileTitle.Std()) + ".";
        if (text.compare(0, front.size(), front) == 0) rest = text.substr(front.size());
    }
    return WString(RestrictToCp1250(title.Std()) + "." + rest);
}

bool Meres::WriteResultRecord(WAtomicFile& file, const WString& title) const
{
    const std::string memoBytes = Utf8ToCp1250(SavedMemo(title).Std());
    const std::size_t transferBytes = std::min(raw.size(), static_cast<std::size_t>(MaxTransferBytes));
    const char zero = '\0';
    return WriteNumber(file, static_cast<std::uint32_t>(memoBytes.size() + 1)) &&
           file.Write(memoBytes.data(), memoBytes.size()) && file.Write(&zero, 1) &&
           WriteNumber(file, static_cast<std::uint32_t>(transferBytes)) && file.Write(raw.data(), transferBytes);
}

void Meres::MarkSaved(const SharedText& title)
{
    memo = SavedMemo(title);
    fileTitle = title;
    unsaved = false;
}

bool WriteResultFile(const WFilePath& path, bool all)
{
    MeasurementListHost* host = MeasurementListHost::Current();
    if (!host) return false;
    std::vector<Meres*> toWrite;
    if (all) {
        toWrite.assign(host->measurements.begin(), host->measurements.end());
    } else if (Meres* selected = host->SelectedMeasurement()) {
        toWrite.push_back(selected);
    } else {
        return false;
    }

    WAtomicFile file(path);
    if (!file.Open()) {
        LogLine("WriteResultFile(): %s", file.ErrorText().c_str());
        ShowMessage(0, "Nem sikerült felírni a '%s' fájlt.", path.c_str());
        return false;
    }
    const WString title = path.Title();
    bool written = file.Write(ResultFileMagic, MagicBytes) &&
                   WriteNumber(file, static_cast<std::uint32_t>(toWrite.size()));
    for (const Meres* measurement : toWrite) {
        if (!written) break;
        written = measurement->WriteResultRecord(file, title);
    }
    if (!written || !file.Commit()) {
        LogLine("WriteResultFile(): %s", file.ErrorText().c_str());
        return false;
    }
    const SharedText sharedTitle(title);
    for (Meres* measurement : toWrite) measurement->MarkSaved(sharedTitle);
    return true;
}

namespace {

// The magic, the count, then each record in file order, listed as it comes.
bool ReadRecords(ResultSource& source, const WFilePath& path)
{
    std::uint8_t magic[MagicBytes];
    if (!source.Take(magic, sizeof magic)) {
        if (!source.ErrorText().IsEmpty()) return ReadFailure(path, source);
        return NotAResultFile(path);
    }
    if (std::memcmp(magic, ResultFileMagic, MagicBytes) != 0) return NotAResultFile(path);
    std::uint32_t records = 0;
    if (!source.Number(records)) return ReadFailure(path, source);

    MeasurementListHost* host = MeasurementListHost::Current();
    const SharedText title(path.Title());
    // However many records are damaged, the user is told once; the rest of
    // the warnings go to the log.
    const RepeatedWarningsToLog onceEach;
    // Listed as they are read; they reach the tree together, before any
    // message about a record that ends the reading.
    std::vector<Meres*> listed;
    const auto showListed = [&] {
        if (host) host->AddMeasurementsToTree(listed);
        listed.clear();
    };
    try {
        for (std::uint32_t i = 0; i < records; ++i) {
            auto measurement = std::make_unique<Meres>();
            if (!ReadRecord(source, *measurement)) {
                showListed();
                return ReadFailure(path, source);
            }
            measurement->fileTitle = title;
            // A damaged stored transfer has shown its warning; the measurement
            // is listed with what could be decoded and keeps all its bytes.
            measurement->DecodeTransfer();

            if (!host || !host->measurements.Add(measurement.get())) {
                showListed();
                ShowMessage(0, "Nem sikerült feljegyezni az eredményeket.");
                return true;
            }
            listed.push_back(measurement.release());
        }
        showListed();
    } catch (const std::bad_alloc&) {
        // What was listed before stays, shown in the tree as far as memory
        // allows; the reading ends as with a record that cannot be read.
        try {
            showListed();
        } catch (const std::bad_alloc&) {
            LogLine("ReadResultFile(): %s: nincs eleg memoria a fa bovitesehez", path.c_str());
        }
        return ReadFailure(path, source);
    }
    return true;
}

}  // namespace

bool ReadResultFile(const WFilePath& path)
{
    WFileReader file(path);
    if (!file.Open()) {
        LogLine("ReadResultFile(): %s", file.ErrorText().c_str());
        ShowMessage(0, "Nem sikerült megnyitni a '%s' fájlt.", path.c_str());
        return false;
    }
    FileSource source(file);
    return ReadRecords(source, path);
}

bool ReadResultBytes(const std::uint8_t* data, std::size_t size, const WFilePath& path)
{
    MemorySource source(data, size);
    return ReadRecords(source, path);
}
