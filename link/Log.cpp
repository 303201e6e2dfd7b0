#include "link/Log.h"

// The log window itself comes with the window layer; until it exists every
// line is dropped, as it is whenever the window is not open.
void AppendToLogWindow(const WString&) {}
