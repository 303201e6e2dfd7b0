// The program folder and the files the program keeps in it.
#pragma once

#include "platform/WFilePath.h"

// The directory of the program file, ending with '/'; filled by the main
// window object when it is built at start-up.
extern W_CONSTINIT WFilePath ProgramFolder;
// ProgramFolder + "NDQ2000.hlp".
extern W_CONSTINIT WFilePath HelpFilePath;
// The settings file's name in the program folder.
constexpr const char* SettingsFileName = "NDQ2000.INI";
