#include "measurement/ResultFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "common/Messages.h"
#include "measurement/MeasurementListHost.h"
#include "measurement/Meres.h"
#include "platform/WAtomicFile.h"
#include "platform/WCodePage.h"
#include "platform/WFileReader.h"

namespace {

constexpr std::size_t NumberBytes = 4;
constexpr std::size_t MagicBytes = sizeof ResultFileMagic;
// The magic and the record count.
constexpr std::size_t FileStartBytes = MagicBytes + NumberBytes;
// L and T of a record with an empty memo field and an empty transfer.
constexpr std::size_t MinRecordBytes = 2 * NumberBytes;

void PutNumber(std::uint8_t* out, std::uint32_t value)
{
    for (std::size_t i = 0; i < NumberBytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool WriteNumber(WAtomicFile& file, std::uint32_t value)
{
    std::uint8_t bytes[NumberBytes];
    PutNumber(bytes, value);
    return file.Write(bytes, sizeof bytes);
}

// Reads the file's bytes in order; nothing is taken that is not there.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Left() const { return size_ - at_; }
    bool Number(std::uint32_t& value)
    {
        if (Left() < NumberBytes) return false;
        value = 0;
        for (std::size_t i = 0; i < NumberBytes; ++i) value |= static_cast<std::uint32_t>(data_[at_ + i]) << (8 * i);
        at_ += NumberBytes;
        return true;
    }
    // The next count bytes, or null when fewer are left.
    const std::uint8_t* Take(std::size_t count)
    {
        if (Left() < count) return nullptr;
        const std::uint8_t* bytes = data_ + at_;
        at_ += count;
        return bytes;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// One record as it lies in the file.
struct StoredRecord {
    const std::uint8_t* memo = nullptr;
    std::size_t memoBytes = 0;
    const std::uint8_t* transfer = nullptr;
    std::size_t transferBytes = 0;
};

// L and T are compared with the bytes left before anything is taken.
bool NextRecord(ByteReader& reader, StoredRecord& record)
{
    std::uint32_t memoBytes = 0;
    if (!reader.Number(memoBytes) || memoBytes > reader.Left()) return false;
    record.memo = reader.Take(memoBytes);
    record.memoBytes = memoBytes;
    std::uint32_t transferBytes = 0;
    if (!reader.Number(transferBytes) || transferBytes > static_cast<std::uint32_t>(MaxTransferBytes) ||
        transferBytes > reader.Left())
        return false;
    record.transfer = reader.Take(transferBytes);
    record.transferBytes = transferBytes;
    return true;
}

bool ReadFailure(const WFilePath& path)
{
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

void Meres::MarkSaved(const WString& title)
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
    for (Meres* measurement : toWrite) measurement->MarkSaved(title);
    return true;
}

bool ReadResultFile(const WFilePath& path)
{
    WFileReader file(path);
    if (!file.Open()) {
        LogLine("ReadResultFile(): %s", file.ErrorText().c_str());
        ShowMessage(0, "Nem sikerült megnyitni a '%s' fájlt.", path.c_str());
        return false;
    }
    // The magic and the count first: a file that is no result file is
    // refused before its size is trusted for anything.
    std::uint8_t start[FileStartBytes];
    std::size_t got = 0;
    if (!file.Read(start, sizeof start, got)) {
        LogLine("ReadResultFile(): %s", file.ErrorText().c_str());
        return ReadFailure(path);
    }
    if (got < MagicBytes || std::memcmp(start, ResultFileMagic, MagicBytes) != 0) return NotAResultFile(path);
    if (got < FileStartBytes) return ReadFailure(path);

    // One buffer of the file's size, filled in one pass; nothing beyond the
    // size is read, should the file grow meanwhile.
    const std::uint64_t size = std::max<std::uint64_t>(file.Size(), FileStartBytes);
    if (size > std::numeric_limits<std::size_t>::max()) return ReadFailure(path);
    std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    if (!bytes) {
        LogLine("ReadResultFile(): %s: nincs eleg memoria (%llu byte)", path.c_str(),
                static_cast<unsigned long long>(size));
        return ReadFailure(path);
    }
    std::memcpy(bytes.get(), start, FileStartBytes);
    std::size_t rest = 0;
    if (!file.Read(bytes.get() + FileStartBytes, static_cast<std::size_t>(size) - FileStartBytes, rest)) {
        LogLine("ReadResultFile(): %s", file.ErrorText().c_str());
        return ReadFailure(path);
    }
    return ReadResultBytes(bytes.get(), FileStartBytes + rest, path);
}

bool ReadResultBytes(const std::uint8_t* data, std::size_t size, const WFilePath& path)
{
    ByteReader reader(data, size);
    const std::uint8_t* magic = reader.Take(MagicBytes);
    if (!magic || std::memcmp(magic, ResultFileMagic, MagicBytes) != 0) return NotAResultFile(path);
    std::uint32_t records = 0;
    if (!reader.Number(records)) return ReadFailure(path);

    MeasurementListHost* host = MeasurementListHost::Current();
    const WString title = path.Title();
    // Listed as they are read; they reach the tree together, before any
    // message about a record that ends the reading.
    std::vector<Meres*> listed;
    const auto showListed = [&] {
        if (host) host->AddMeasurementsToTree(listed);
        listed.clear();
    };
    try {
        listed.reserve(std::min<std::size_t>(records, reader.Left() / MinRecordBytes));
        for (std::uint32_t i = 0; i < records; ++i) {
            StoredRecord record;
            if (!NextRecord(reader, record)) {
                showListed();
                return ReadFailure(path);
            }
            auto measurement = std::make_unique<Meres>();
            const std::size_t memoLength =
                record.memoBytes ? strnlen(reinterpret_cast<const char*>(record.memo), record.memoBytes) : 0;
            measurement->memo =
                Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(record.memo), memoLength));
            measurement->raw.assign(record.transfer, record.transfer + record.transferBytes);
            measurement->rawCount = static_cast<int>(record.transferBytes);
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
        return ReadFailure(path);
    }
    return true;
}
