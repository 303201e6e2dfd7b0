// The diagram window's tool-button hints, shared by every diagram window.
#pragma once

#include "platform/WString.h"

// Empty until the first diagram window is made.
extern W_CONSTINIT WString DiagramPrintHint;
extern W_CONSTINIT WString DiagramArrangeHint;
extern W_CONSTINIT WString DiagramHelpHint;

// Makes the three hints from their menu texts; each window's creation does it.
void FillDiagramHints();
