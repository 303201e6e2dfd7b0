// Keeps the program folder's settings file as it was before a test: saves and
// removes it when made, puts it back (or removes the test's) when destroyed.
#pragma once

#include <optional>
#include <string>

#include "platform/WFilePath.h"
#include "support/DialogScript.h"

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

// The warning of a port choice the settings file did not take: the file's
// path, then the reason, which must hold reason.
void ExpectPortChoiceNotStored(DialogScript& script, const std::string& reason);
