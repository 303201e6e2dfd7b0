// Ends the process right after a form's window first paints: the start-up
// benchmark's probe of the program stops the clock there.
#pragma once

class WForm;

// Nothing when the form has no window.
void EndProcessAfterFirstPaint(WForm* form);
