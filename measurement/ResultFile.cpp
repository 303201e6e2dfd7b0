#include "measurement/ResultFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/Messages.h"
#include "measurement/MeasurementListHost.h"
#include "measurement/Meres.h"
#include "platform/WAtomicFile.h"
#include "platform/WCodePage.h"

namespace {

constexpr std::size_t NumberBytes = 4;
constexpr std::size_t MagicBytes = sizeof ResultFileMagic;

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

// How many of the next records lie whole in the file.
std::uint32_t WholeRecords(ByteReader reader, std::uint32_t records)
{
    StoredRecord record;
    std::uint32_t whole = 0;
    while (whole < records && NextRecord(reader, record)) ++whole;
    return whole;
}

bool ReadFailure(const WFilePath& path)
{
    ShowMessage(0, "Nem sikerült beolvasni az adatokat a '%s' fájlból.", path.c_str());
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
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        ShowMessage(0, "Nem sikerült megnyitni a '%s' fájlt.", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return ReadFailure(path);
    return ReadResultBytes(bytes.data(), bytes.size(), path);
}

bool ReadResultBytes(const std::uint8_t* data, std::size_t size, const WFilePath& path)
{
    ByteReader reader(data, size);
    const std::uint8_t* magic = reader.Take(MagicBytes);
    if (!magic || std::memcmp(magic, ResultFileMagic, MagicBytes) != 0) {
        ShowMessage(0, "'%s' nem mérési-eredmény fájl.", path.c_str());
        return false;
    }
    std::uint32_t records = 0;
    if (!reader.Number(records)) return ReadFailure(path);

    MeasurementListHost* host = MeasurementListHost::Current();
    const WString title = path.Title();
    // Only the last measurement listed is selected: selecting each in turn
    // would end the same way, at a cost that grows with the tree.
    const std::uint32_t whole = WholeRecords(reader, records);
    for (std::uint32_t i = 0; i < records; ++i) {
        StoredRecord record;
        if (!NextRecord(reader, record)) return ReadFailure(path);

        auto* measurement = new Meres;
        const std::size_t memoLength =
            record.memoBytes ? strnlen(reinterpret_cast<const char*>(record.memo), record.memoBytes) : 0;
        measurement->memo = Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(record.memo), memoLength));
        measurement->raw.assign(record.transfer, record.transfer + record.transferBytes);
        measurement->rawCount = static_cast<int>(record.transferBytes);
        measurement->fileTitle = title;
        // A damaged stored transfer has shown its warning; the measurement is
        // listed with what could be decoded and keeps all its bytes.
        measurement->DecodeTransfer();

        if (!host || !host->measurements.Add(measurement)) {
            ShowMessage(0, "Nem sikerült feljegyezni az eredményeket.");
            delete measurement;
            return true;
        }
        host->AddMeasurementToTree(measurement, i + 1 < whole);
    }
    return true;
}
