// What every form's own close handler does: destroy the window and,
// when it is the application's main window, end the program.
#pragma once

class WForm;

// Destroys form's window; when that succeeded and form is the main window,
// posts the quit message with exit code 0. Returns true.
bool DestroyFormWindow(WForm& form);
