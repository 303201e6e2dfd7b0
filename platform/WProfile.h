// Settings files with the Windows profile rules: [section] and key=value lines,
// names compared case-insensitively, the first match wins.
#pragma once

#include "platform/WFilePath.h"
#include "platform/WString.h"

// The value of key in section, trimmed and without matching quotes; the
// default when the file, the section or the key is missing.
WString WGetProfileString(const WFilePath& file, const WString& section, const WString& key,
                          const WString& defaultValue);

// Sets key in section, keeping every other line as it was; creates the file or
// the section when missing. Written through a temporary file and a rename.
// False when the file cannot be written.
bool WWriteProfileString(const WFilePath& file, const WString& section, const WString& key,
                         const WString& value);
