// What the windows below the main window's own folder may know of it: the
// window it is (to own a box, to be raised or activated) and the one file
// dialog that every window uses. The main window registers both.
#pragma once

class WForm;
class WFileDialog;

// The application's main window while it exists, else null.
WForm* MainWindowForm();
void SetMainWindowForm(WForm* form);

// The main window's file dialog while it exists, else null.
WFileDialog* SharedFileDialog();
void SetSharedFileDialog(WFileDialog* dialog);
