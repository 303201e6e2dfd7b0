#include "common/MainWindow.h"

namespace {
WForm* MainWindow = nullptr;
WFileDialog* FileDialog = nullptr;
}  // namespace

WForm* MainWindowForm()
{
    return MainWindow;
}

void SetMainWindowForm(WForm* form)
{
    MainWindow = form;
}

WFileDialog* SharedFileDialog()
{
    return FileDialog;
}

void SetSharedFileDialog(WFileDialog* dialog)
{
    FileDialog = dialog;
}
