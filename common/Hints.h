// Tool-button hints: made from menu texts and shown on a status bar.
#pragma once

#include "platform/WString.h"

class WStatusBar;

// A tool button's hint from its menu text: '&' dropped, the TAB before the
// shortcut becoming " (" and a closing ")" added.
void MenuTextToHint(const WString& menuText, WString& hint);
// Writes newHint to display when it differs from the hint shown.
void SetStatusHint(const WString& newHint, WString& shownHint, WStatusBar* display);
