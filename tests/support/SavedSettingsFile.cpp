/*
 * Keeps the settings file in the program folder out of each test's way. The constructor reads any
 * existing file into saved_ and deletes it. The destructor writes that content back, or deletes
 * whatever the test left if there was no file to begin with. ExpectPortChoiceNotStored scripts the
 * stop-icon warning, answered with OK, that appears when the port choice cannot be written.
 */
#include "common/ProgramPaths.h"
#include "support/SavedSettingsFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

WFilePath SavedSettingsFile::Path()
{
    return WFilePath::ProgramFolder() + SettingsFileName;
}

void SavedSettingsFile::Write(const std::string& content)
{
    std::ofstream(Path().c_str(), std::ios::binary) << content;
}

SavedSettingsFile::SavedSettingsFile()
{
    std::ifstream in(Path().c_str(), std::ios::binary);
    if (in) {
        std::stringstream content;
        content << in.rdbuf();
        saved_ = content.str();
    }
    in.close();
    // Removed so the test starts with no settings file at all.
    std::remove(Path().c_str());
}

SavedSettingsFile::~SavedSettingsFile()
{
    if (saved_) Write(*saved_);
    else std::remove(Path().c_str());
}

void ExpectPortChoiceNotStored(DialogScript& script, const std::string& reason)
{
    DialogScript::Expected box{WShownKind::MessageBox, "Figyelmeztetés"};
    box.anyText = true;
    box.flags = WMessageBoxFlags::Ok | WMessageBoxFlags::IconStop;
    box.checkFlags = true;
    box.answer.button = IDOK;
    box.onShown = [reason](const WShownDialog& shown) {
        const std::string front = "Nem sikerült elmenteni a soros port választását a '" +
                                  std::string(SavedSettingsFile::Path().c_str()) + "' fájlba:\n";
        const std::string& text = shown.text.Std();
        EXPECT_TRUE(text.starts_with(front)) << text;
        // The search starts after the prefix, so reason must appear after the path line, not just
        // inside the path.
        EXPECT_NE(text.find(reason, front.size()), std::string::npos) << text;
    };
    script.Expect(box);
}
