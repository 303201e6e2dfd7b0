/*
 * Fills the three hints shared by diagram windows from their menu texts, through MenuTextToHint.
 */
#include "diagram/DiagramHints.h"

#include "common/Hints.h"

W_CONSTINIT WString DiagramPrintHint;
W_CONSTINIT WString DiagramArrangeHint;
W_CONSTINIT WString DiagramHelpHint;

void FillDiagramHints()
{
    MenuTextToHint("Diagram nyomtatása", DiagramPrintHint);
    MenuTextToHint("Minden diagram egyforma méretű", DiagramArrangeHint);
    MenuTextToHint("&Súgó", DiagramHelpHint);
}
