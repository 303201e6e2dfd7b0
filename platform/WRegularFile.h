// Reading the start of a file that must be a regular file. The open never
// waits: a FIFO without a writer or a device is refused, as is a folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/WFilePath.h"
#include "platform/WString.h"

enum class WRegularFileRead {
    Read,        // bytes holds the file's first bytes, at most the maximum
    NotOpened,   // missing, not a regular file, or not readable; nothing read
    ReadFailed,  // a read failed part-way; bytes holds what came before it
};

// Reads at most maxBytes from the start of path into bytes; error says what
// failed.
WRegularFileRead ReadRegularFile(const WFilePath& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                                 WString& error);
