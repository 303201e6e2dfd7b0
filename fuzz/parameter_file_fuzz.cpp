// The parameter-file reader on any bytes, under the editor's current and old
// extension: a file it loads re-serialises to exactly its record bytes
// (current form) or to the old records converted; any other file leaves the
// records as they were.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "editor/ParameterFile.h"
#include "platform/WTestResponder.h"

namespace {

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kdv520-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) __builtin_trap();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void Check(bool condition)
{
    if (!condition) __builtin_trap();
}

// The records before any read: a pattern no decoded file can leave behind
// unnoticed.
ParameterRecords Marked()
{
    ParameterRecords records;
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].mask = static_cast<std::uint16_t>(0xA5A5 ^ i);
        records[i].spare = 0xEE;
    }
    return records;
}

void ReadAs(const char* extension, const std::uint8_t* data, std::size_t size)
{
    const std::string path = (Folder() / (std::string("f") + extension)).string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Check(ParameterFileExtensionAccepted(1, WFilePath(path.c_str())));
    const ParameterRecords before = Marked();
    ParameterRecords records = before;
    const bool read = ReadParameterFile(WFilePath(path.c_str()), records);
    if (!read) {
        Check(std::memcmp(records.data(), before.data(), sizeof records) == 0);
        return;
    }
    const std::vector<std::uint8_t> saved = EncodeParameterFile(records);
    Check(saved.size() == CurrentParameterFileBytes);
    Check(std::memcmp(saved.data(), CurrentParameterMagic.data(), ParameterMagicBytes) == 0);
    if (std::memcmp(data, CurrentParameterMagic.data(), ParameterMagicBytes) == 0) {
        Check(size >= CurrentParameterFileBytes);
        Check(std::memcmp(saved.data(), data, CurrentParameterFileBytes) == 0);
        return;
    }
    Check(std::memcmp(data, OldParameterMagic.data(), ParameterMagicBytes) == 0 && size >= OldParameterFileBytes);
    for (std::size_t i = 0; i < ParameterFileRecords; ++i) {
        const std::uint8_t* old = data + ParameterMagicBytes + i * OldSequenceRecordBytes;
        const std::uint8_t* now = saved.data() + ParameterMagicBytes + i * SequenceRecordBytes;
        Check(std::memcmp(now, old, 15) == 0);                    // name and terminator
        Check(now[15] == 0 && now[18] == 0 && now[19] == 0);      // bytes not read stay 0
        Check(now[16] == old[16] && now[17] == old[17]);          // mask
        for (std::size_t a = 0; a < 3; ++a) {                     // start, end, limit
            const std::uint8_t* values = now + 20 + 56 * a;
            const std::uint8_t zero[4] = {};
            Check(std::memcmp(values, zero, 4) == 0);             // index 0
            Check(std::memcmp(values + 4, old + 20 + 52 * a, 52) == 0);
        }
    }
}

}  // namespace

// Every warning answers at once; no toolkit runs.
class AnswerAtOnce : public WTestResponder {
    WDialogAnswer Answer(const WShownDialog&) override { return {}; }
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static AnswerAtOnce responder;
    WTestResponder::Install(&responder);
    ReadAs(".smf", data, size);
    ReadAs(".smp", data, size);
    return 0;
}
