#include "app/Application.h"

#include "app/Globals.h"
#include "app/MainForm.h"
#include "common/MainWindow.h"
#include "common/Messages.h"
#include "platform/WToolkit.h"

ApplicationClass::ApplicationClass()
{
    // The program's handler is bound before the default, so that the default
    // (newest) runs first and the program's handler second.
    StartEvent.Connect(ApplicationStart);
    StartEvent.Connect([](WEventData& data) {
        data.exitCode = 0;
        data.abort = false;
        return false;
    });
    RunEvent.Connect(ApplicationRun);
    RunEvent.Connect([](WEventData&) { return false; });
    EndEvent.Connect(ApplicationEnd);
    EndEvent.Connect([](WEventData&) { return false; });
}

ApplicationClass::~ApplicationClass() = default;

bool ApplicationStart(WEventData& data)
{
    // Without its translation Qt's own dialogs and buttons stay English: a
    // diagnostic, not a reason to stop.
    if (const WString problem = ToolkitTranslationProblem(); !problem.IsEmpty()) LogLine("%s", problem.c_str());
    CreateMainWindow();
    if (TheMainWindow == nullptr) {
        data.exitCode = -1;
        data.abort = true;
    }
    return true;
}

bool ApplicationRun(WEventData& data)
{
    data.exitCode = WExeApplication::RunMessageLoop();
    return true;
}

bool ApplicationEnd(WEventData&)
{
    TheMainWindow = nullptr;
    SetMainWindowForm(nullptr);
    return true;
}

MainForm* CreateMainWindow()
{
    // Set first, so that the handlers run during the creation already see the
    // form as the main window.
    TheMainWindow = TheMainForm;
    SetMainWindowForm(TheMainForm);
    if (!TheMainForm->Create("ID_MainForm", nullptr)) {
        TheMainWindow = nullptr;
        SetMainWindowForm(nullptr);
    }
    return TheMainWindow;
}
