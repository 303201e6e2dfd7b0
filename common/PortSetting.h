// The one setting the program keeps: the serial port, in the settings file of
// the program folder (section "port", key "comport").
#pragma once

#include "platform/WFilePath.h"
#include "platform/WString.h"

// The port of a missing setting.
constexpr const char* DefaultPort = "COM1";

// The port named in the settings file; "COM1" when the file, its section or
// its key is missing. A settings file that cannot be taken (no regular file,
// unreadable, too large) reads as missing, after a log line.
WString ReadPortSetting();
// Stores port in the settings file; false, after a log line, when the file
// cannot be written or would pass the size the read takes, and problem (when
// given) says why. The file is then kept as it was.
bool WritePortSetting(const WString& port, WString* problem = nullptr);
// The settings file: the program folder + SettingsFileName.
WFilePath PortSettingsFile();
