#include "common/MainWindow.h"

#include "platform/WForm.h"

namespace {
WFileDialog* FileDialog = nullptr;
}  // namespace

// The layer keeps the main window: assistive technology announces it as the
// program's frame and every other form as a dialog.
WForm* MainWindowForm()
{
    return WForm::MainWindow();
}

void SetMainWindowForm(WForm* form)
{
    WForm::SetMainWindow(form);
}

WFileDialog* SharedFileDialog()
{
    return FileDialog;
}

void SetSharedFileDialog(WFileDialog* dialog)
{
    FileDialog = dialog;
}
