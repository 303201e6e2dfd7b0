// Placing the parameter printout on the printer canvas: a margin of 0.09 of
// the page width on every side, three columns a third of the printable width
// apart, each piece below the last one or on its line, further pages started
// by PrintTextAt at the top left of their printable area.
#pragma once

#include <vector>

#include "editor/ParameterPrintout.h"
#include "platform/WCanvas.h"

struct PlacedPiece {
    WRect rect;  // where the piece was drawn
    int page;    // 1 for the first page
};

// Draws the pieces on a canvas whose document has started; returns where each
// one went.
std::vector<PlacedPiece> PrintPieces(WPrinterCanvas& canvas, const std::vector<PrintoutPiece>& pieces);
