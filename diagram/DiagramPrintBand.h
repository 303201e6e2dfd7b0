// Where a diagram goes on paper: a band 82 % of the page's width wide at the
// top of the page, in the proportion 4 : 3, with its margin for the axes.
#pragma once

#include "platform/WCanvas.h"

struct DiagramPrintLayout {
    WRect area;
    int margin = 0;
};

// For a page of the given printable size in device pixels. A sheet lower
// than three quarters of its width (landscape) gets the largest band whose
// 4 : 3 frame fits its height, centred across; any other sheet exactly the
// band of its width.
DiagramPrintLayout DiagramPrintBand(int pageWidth, int pageHeight);
