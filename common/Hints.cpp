/*
 * Builds tool-button hints from menu texts and writes them to a status bar only when they change.
 */
#include "common/Hints.h"

#include <string>

#include "platform/WControls.h"

void MenuTextToHint(const WString& menuText, WString& hint)
{
    std::string result;
    bool closeNeeded = false;
    for (const char c : menuText.Std()) {
        if (c == '&') continue;
        // Example: "&Print\tCtrl+P" becomes "Print (Ctrl+P)".
        if (c == '\t') {
            result += " (";
            closeNeeded = true;
        } else {
            result += c;
        }
    }
    if (closeNeeded) result += ')';
    hint = WString(std::move(result));
}

void SetStatusHint(const WString& newHint, WString& shownHint, WStatusBar* display)
{
    if (!display) return;
    // Skipping an unchanged hint spares a status-bar write on every mouse move that reaches this
    // call.
    if (newHint == shownHint) return;
    display->SetText(newHint);
    shownHint = newHint;
}
