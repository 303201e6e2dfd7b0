// The system clipboard as plain text.
#pragma once

#include "platform/WString.h"

void WSetClipboardText(const WString& text);
// The clipboard's plain text, empty when it holds none.
WString WClipboardText();
