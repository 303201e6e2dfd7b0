// The help viewer: one window, reused, showing a topic of the program's help
// file. A missing file or an unknown topic shows the viewer's own error text.
#pragma once

#include "platform/WFilePath.h"

class WForm;

bool WShowHelp(WForm* owner, const WFilePath& helpFile, int topic);
// The topic the viewer shows, or -1 when its window is closed (for tests).
int WHelpShownTopic();
// Closes the viewer window; the run operation calls it at the end.
void WCloseHelp();
