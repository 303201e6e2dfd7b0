// The help viewer: one window, reused, showing a topic of the program's help
// file. A missing file or an unknown topic shows the viewer's own error text.
#pragma once

#include "platform/WFilePath.h"

class WForm;

bool WShowHelp(WForm* owner, const WFilePath& helpFile, int topic);
// The topic the viewer shows, 0 while it shows an error text, or -1 when its
// window is closed (for tests).
int WHelpShownTopic();
// The plain text the viewer shows, empty when its window is closed (for tests).
WString WHelpShownText();
// Closes the viewer window; the run operation calls it at the end.
void WCloseHelp();
