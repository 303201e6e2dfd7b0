// The program's process-wide objects, in the one order they are built (and the
// reverse order they are destroyed in). They live in this one file because C++
// fixes no order of construction between files.
#include <array>

#include "app/Application.h"
#include "app/Globals.h"
#include "app/MainForm.h"
#include "editor/Password.h"
#include "link/Log.h"

// First of the program's own objects; no command opens its window.
Password ThePassword;

namespace {
Log TheLogObject;
}
Log* const TheLog = &TheLogObject;

ApplicationClass TheApplication;

// DiagramList is the measurement folder's own: it is made before any
// measurement and outlives them all. The printer fonts, the program folder
// and the help file's path are the shared helpers' own (common/): constant or
// constant-initialised, they need no place in this order.
WFilePath LastResultFile;
std::array<WString, MainFormHintCount> MainFormHints;

MainForm* TheMainWindow = nullptr;

namespace {
MainForm TheMainFormObject;
}
MainForm* const TheMainForm = &TheMainFormObject;
