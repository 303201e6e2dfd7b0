// The communication log window: a list of diagnostic lines and "Töröl".
#pragma once

#include "platform/WString.h"

// Appends text as the last line of the log window's list while that window
// exists; does nothing otherwise.
void AppendToLogWindow(const WString& text);
