// Placing texts on printed pages, and the printer fonts of the printouts.
#pragma once

#include <cstdint>

#include "platform/WCanvas.h"
#include "platform/WString.h"

// Alignment flags of PrintTextAt.
namespace PrintAlign {
enum : std::uint8_t { CentreHorizontally = 1, CentreVertically = 2, Right = 4 };
}

// Places (draw true) or only measures a text on the printer canvas at point,
// starting a new page when its top would lie at or below H - 0.09 W; then the
// point moves to the new page's margin. Without a canvas: an empty rectangle.
WRect PrintTextAt(WRect& rect, WPrinterCanvas* canvas, const WString& text, int& x, int& y,
                  std::uint8_t alignment, const WString& fontDescription, bool draw);

// The printer font descriptions of the printouts.
extern const WString PrinterTitleFont;
extern const WString PrinterLabelFont;
extern const WString PrinterValueFont;
extern const WString PrinterHeadingFont;
