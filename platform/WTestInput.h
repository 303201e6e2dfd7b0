// Drives windows as the user would, for tests: keys go the toolkit's whole
// way (the window's accelerators first, then the focused control), the mouse
// and the close box reach the same handlers as real input.
#pragma once

class WControl;
class WForm;
class WListBox;

namespace WTestInput {
// Focuses the control and presses and releases the key (a virtual key code).
void PressKey(WControl* control, int virtualKey, bool ctrl = false);
// Types the text into the focused control.
void TypeText(WControl* control, const char* text);
// Moves the mouse over the form's client area or a control, to x, y in its
// client coordinates.
void MoveMouse(WForm* form, int x, int y);
void MoveMouse(WControl* control, int x, int y);
// Presses and releases the left button at x, y in the control's client
// coordinates (a list's entries, a tab control's tabs).
void Click(WControl* control, int x, int y);
// Presses and releases the middle button there: on X, a paste of the
// selection into a text box.
void MiddleClick(WControl* control, int x, int y);
// Makes text the selection the middle button pastes; false where the
// platform has none (offscreen).
bool SetSelectionText(const char* text);
// Clicks the middle of the list's entry index.
void ClickEntry(WListBox* list, int index);
// The close box of the form's window.
void ClickCloseBox(WForm* form);
// The minimise box of the form's window.
void ClickMinimizeBox(WForm* form);
}  // namespace WTestInput
