// The program's process-wide objects, in the one order they are built (and the
// reverse order they are destroyed in). They live in this one file because C++
// fixes no order of construction between files.
#include <array>

#include "app/Application.h"
#include "app/Globals.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "link/Log.h"
#include "measurement/MeasurementView.h"

// Every diagram object made; it exists before any measurement can be.
WVector<MeasurementView> DiagramList;

namespace {
Log TheLogObject;
}
Log* const TheLog = &TheLogObject;

ApplicationClass TheApplication;

const WString PrinterTitleFont = "40.Arial.Bold";
const WString PrinterLabelFont = "30.Arial.Bold";
const WString PrinterValueFont = "30.Times New Roman.Regular";
const WString PrinterHeadingFont = "32.Arial.Bold";

WFilePath HelpFilePath;
WFilePath ProgramFolder;
WFilePath LastResultFile;
std::array<WString, MainFormHintCount> MainFormHints;

MainForm* TheMainWindow = nullptr;

namespace {
MainForm TheMainFormObject;
}
MainForm* const TheMainForm = &TheMainFormObject;
