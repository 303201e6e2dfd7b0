#include "diagram/DiagramPrintBand.h"

#include <algorithm>

#include "diagram/DiagramTruncation.h"

namespace {

constexpr double BandHeightPerWidth = 0.75;  // 4 : 3
constexpr double BandInset = 0.09;           // on each side, of the width and of the band's height
constexpr double MarginPerWidth = 0.05;

}  // namespace

DiagramPrintLayout DiagramPrintBand(int pageWidth, int pageHeight)
{
    // The band's frame is three quarters of its width high, the band inset in it.
    const int width = std::min(pageWidth, TruncateToInt(pageHeight / BandHeightPerWidth));
    const int height = TruncateToInt(BandHeightPerWidth * width);
    const int across = (pageWidth - width) / 2;
    DiagramPrintLayout layout;
    layout.area.left = across + TruncateToInt(BandInset * width);
    layout.area.right = across + TruncateToInt(width - BandInset * width);
    layout.area.top = TruncateToInt(BandInset * height);
    layout.area.bottom = TruncateToInt(height - BandInset * height);
    layout.margin = TruncateToInt(MarginPerWidth * width);
    return layout;
}
