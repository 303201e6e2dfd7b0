#include "common/ProgramPaths.h"
#include "support/SavedSettingsFile.h"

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
    std::remove(Path().c_str());
}

SavedSettingsFile::~SavedSettingsFile()
{
    if (saved_) Write(*saved_);
    else std::remove(Path().c_str());
}
