// The main window's commands that open the parameter editors.
#include "app/MainForm.h"
#include "editor/Standard.h"

// Binds only the menu items that exist; a null item is skipped, and no editor then opens from the
// menu.
void MainForm::ConnectEditorCommands()
{
    if (item_Download)
        Bind(item_Download->ClickEvent, MemberHandler(this, &MainForm::OpenStandardEditor));
    if (item_TestDownload)
        Bind(item_TestDownload->ClickEvent, MemberHandler(this, &MainForm::OpenTestEditor));
}

bool MainForm::OpenStandardEditor(WEventData&)
{
    // Does nothing when the editor object is null; like OpenTestEditor, it returns false either
    // way.
    if (TheStandardEditor) TheStandardEditor->ShowStandardEditor();
    return false;
}

bool MainForm::OpenTestEditor(WEventData&)
{
    if (TheTestEditor) TheTestEditor->ShowTestEditor();
    return false;
}
