// Result files: the measurements' memos and transfers as received, nothing
// decoded. Little-endian 32-bit numbers: the magic "maf ", the record count N,
// then N records of L (memo bytes with their zero), the memo, T (transfer
// bytes, at most 5000) and the transfer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/WFilePath.h"

constexpr char ResultFileMagic[] = {'m', 'a', 'f', ' '};

// Writes the selected measurement (all false) or every measurement of the
// current host's list into a new file at path, replacing any file there only
// once every record was written. On success each written measurement gets its
// memo's new front, the file's title and loses its unsaved mark; on failure
// the old file and every measurement stay as they were.
bool WriteResultFile(const WFilePath& path, bool all);

// Appends one measurement per record of the file to the current host's list
// and tree. Records read before a failure stay listed.
bool ReadResultFile(const WFilePath& path);
// The same over the file's bytes; path names the file in the messages and
// gives the measurements' file title.
bool ReadResultBytes(const std::uint8_t* data, std::size_t size, const WFilePath& path);
