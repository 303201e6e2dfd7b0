// Reading a file that must be a regular file, in as few calls as its size
// allows. The file is opened without waiting, and whether it is a regular
// file is asked of the opened file itself, so a FIFO, a device or a link to
// one given a file's name is refused before anything is read, and the size
// comes from the file that is actually read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/WFilePath.h"
#include "platform/WString.h"

class WFileReader {
public:
    explicit WFileReader(const WFilePath& path);
    ~WFileReader();
    WFileReader(const WFileReader&) = delete;
    WFileReader& operator=(const WFileReader&) = delete;

    // False (with ErrorText) when the file cannot be opened or is not a
    // regular file.
    bool Open();
    // The size of the opened file when it was opened.
    std::uint64_t Size() const { return size_; }
    // Reads the next bytes into buffer until count are there or the file
    // ends; got tells how many came. False (with ErrorText) on a read error.
    bool Read(void* buffer, std::size_t count, std::size_t& got);
    // Moves on by count bytes without reading them (past the end, the next
    // read gets nothing). False (with ErrorText) when the file cannot.
    bool Skip(std::uint64_t count);

    // What failed last, for a diagnostic line.
    const WString& ErrorText() const { return error_; }

private:
    bool Fail(const char* operation, int errcode);

    WFilePath path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    WString error_;
};
