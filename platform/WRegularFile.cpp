/*
 * Reads at most maxBytes from a file's start through WFileReader, telling a failed open from a
 * failed read and passing on the reader's error text.
 */
#include "platform/WRegularFile.h"

#include "platform/WFileReader.h"

WRegularFileRead ReadRegularFile(const WFilePath& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                                 WString& error)
{
    bytes.clear();
    error.Clear();
    WFileReader file(path);
    if (!file.Open()) {
        error = file.ErrorText();
        return WRegularFileRead::NotOpened;
    }
    // The buffer is cut back to what arrived, also on failure.
    bytes.resize(maxBytes);
    std::size_t got = 0;
    const bool read = file.Read(bytes.data(), maxBytes, got);
    bytes.resize(got);
    if (read) return WRegularFileRead::Read;
    error = file.ErrorText();
    return WRegularFileRead::ReadFailed;
}
