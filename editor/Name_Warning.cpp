/*
 * Ties the name-warning dialog to an editor's parameter file: the box is filled from the file's
 * title once the controls exist, and OK writes the box's text back as the title before closing.
 */
#include "editor/Name_Warning.h"

#include "editor/Standard.h"

Name_Warning::~Name_Warning() = default;

WFilePath* Name_Warning::EditorFile() const
{
    // Modes other than 1 and 2 give no editor, so both handlers then leave the box and the file
    // alone.
    Standard* editor = mode == 1 ? TheStandardEditor : mode == 2 ? TheTestEditor : nullptr;
    return editor ? &editor->parameterFile : nullptr;
}

void Name_Warning::ControlsCreated()
{
    if (const WFilePath* file = EditorFile()) textb_1->SetText(file->Title());
}

bool Name_Warning::NameWarningOk()
{
    if (WFilePath* file = EditorFile()) file->SetTitle(textb_1->Text());
    Close();
    return false;
}

void ShowNameWarning(std::int32_t mode)
{
    auto* dialog = new Name_Warning;
    dialog->mode = mode;
    dialog->Create("ID_Name_Warning", nullptr);
    delete dialog;
}
