// The program's process-wide objects, built in one start-up unit in a fixed
// order (app/Startup.cpp) and destroyed in the reverse order.
#pragma once

#include "platform/WFilePath.h"

class MainForm;

// The application's main window while it exists; null before its creation,
// after a failed creation and after the end event.
extern MainForm* TheMainWindow;
// The one main window object, never changed.
extern MainForm* const TheMainForm;
// ProgramFolder + "Meres" at start; later the last result file read or saved.
extern WFilePath LastResultFile;
