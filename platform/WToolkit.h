// Brings the toolkit up, for the run operation (WExeApplication::Run) and for
// code that runs windows outside it (the tests' main). WExeApplication::Run
// uses an existing toolkit when there is one.
#pragma once

#include <memory>

#include "platform/WString.h"

class QApplication;

// Makes the toolkit's application object, with Qt's own texts (the file and
// print dialogs, the stock buttons of message boxes) in Hungarian whatever the
// user's locale, as every other text of the program is. Null when the toolkit
// already runs.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv);
// Why Qt's own texts stay untranslated (its Hungarian translation could not
// be loaded), as a line for the log; empty when they are translated.
WString ToolkitTranslationProblem();

class WToolkitScope {
public:
    WToolkitScope(int& argc, char** argv);
    ~WToolkitScope();
    WToolkitScope(const WToolkitScope&) = delete;
    WToolkitScope& operator=(const WToolkitScope&) = delete;

private:
    std::unique_ptr<QApplication> application_;
};
