// Settings files with the Windows profile rules: [section] and key=value lines,
// names compared case-insensitively, the first match wins.
#pragma once

#include <cstddef>

#include "platform/WFilePath.h"
#include "platform/WString.h"

// The most a settings file may hold; a larger one reads as a missing file.
constexpr std::size_t MaxProfileBytes = std::size_t{1} << 20;

// The value of key in section, trimmed and without matching quotes; the
// default when the file, the section or the key is missing. The file is read
// as a regular file only, without waiting: a FIFO, a device, a folder, an
// unreadable file or one larger than MaxProfileBytes reads as missing, and
// problem (when given) then says why; a file that is simply not there leaves
// it empty.
WString WGetProfileString(const WFilePath& file, const WString& section, const WString& key,
                          const WString& defaultValue, WString* problem = nullptr);

// Sets key in section, keeping every other line as it was; creates the file or
// the section when missing. Written as a WAtomicFile: through a symbolic link
// into its target, never over a file the user may not write or that is no
// regular file. A file that is there but cannot be read (as for
// WGetProfileString) is kept, and so is the file when the new content would
// pass MaxProfileBytes: nothing is written that the read would refuse. False
// when the file is not written, and problem (when given) says why.
bool WWriteProfileString(const WFilePath& file, const WString& section, const WString& key,
                         const WString& value, WString* problem = nullptr);
