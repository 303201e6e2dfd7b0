// Keeps the program folder's settings file as it was before a test: saves and
// removes it when made, puts it back (or removes the test's) when destroyed.
#pragma once

#include <optional>
#include <string>

#include "platform/WFilePath.h"

class SavedSettingsFile {
public:
    SavedSettingsFile();
    ~SavedSettingsFile();
    SavedSettingsFile(const SavedSettingsFile&) = delete;
    SavedSettingsFile& operator=(const SavedSettingsFile&) = delete;

    static WFilePath Path();  // the program folder + SettingsFileName
    static void Write(const std::string& content);

private:
    std::optional<std::string> saved_;
};
