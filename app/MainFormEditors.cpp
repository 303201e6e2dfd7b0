// The main window's commands that open the parameter editors.
#include "app/MainForm.h"
#include "editor/Standard.h"

void MainForm::ConnectEditorCommands()
{
    if (item_Download)
        Bind(item_Download->ClickEvent, [this](WEventData& data) { return OpenStandardEditor(data); });
    if (item_TestDownload)
        Bind(item_TestDownload->ClickEvent, [this](WEventData& data) { return OpenTestEditor(data); });
}

bool MainForm::OpenStandardEditor(WEventData&)
{
    if (TheStandardEditor) TheStandardEditor->ShowStandardEditor();
    return false;
}

bool MainForm::OpenTestEditor(WEventData&)
{
    if (TheTestEditor) TheTestEditor->ShowTestEditor();
    return false;
}
