// The program's window the user is in. A dialog or message box the program
// opens without an owner belongs to it, so that the window manager raises
// that window with it (not another of the program's windows) and the
// keyboard comes back there when it closes. On X the server confirms an
// activation only after the fact: right after a modal window has closed, the
// toolkit may still know no active window, or the closed one. The window the
// program last saw or made active stands in for it then.
#pragma once

class QWidget;
class WForm;

// Notes the top-level window of the widget as the one the user is in.
void NoteActiveWindow(QWidget* widget);
// The top-level window of the program the user is in: the active one, else
// the one noted last while it is still shown; null when none is.
QWidget* ActiveProgramWindow();
// The window a message box or a toolkit dialog opened now belongs to: the
// one the user is in, else the main window while it shows; null when
// neither is.
QWidget* OwnerWindow();
// The form of that window; null when none is active or it is no form's (a
// message box).
WForm* ActiveForm();
// A modal window that came from this window has closed: the window is raised
// and asked to be active again, as long as it is shown.
void ReturnActivation(QWidget* window);
