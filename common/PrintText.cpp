/*
 * Measures a text in a printer font at the point (x, y) and starts a new page when the text's top
 * reaches the bottom margin. It then shifts the rectangle by the alignment flags and draws it when
 * draw is true.
 */
#include "common/PrintText.h"

#include <cstdlib>

#include "platform/WFont.h"

const WString PrinterTitleFont = "40.Arial.Bold";
const WString PrinterLabelFont = "30.Arial.Bold";
const WString PrinterValueFont = "30.Times New Roman.Regular";
const WString PrinterHeadingFont = "32.Arial.Bold";

WRect PrintTextAt(WRect& rect, WPrinterCanvas* canvas, const WString& text, int& x, int& y,
                  std::uint8_t alignment, const WString& fontDescription, bool draw)
{
    if (!canvas) {
        rect = WRect{};
        return rect;
    }
    WFont font(fontDescription);
    if (fontDescription == PrinterHeadingFont) font.SetUnderline(true);
    canvas->SetFont(font);

    const auto measure = [&] {
        const WSize size = canvas->TextExtent(text);
        rect = WRect{x, y, x + size.cx, y + size.cy};
    };
    measure();

    // Example: on a canvas 4800 wide and 6800 high the margin is 432, so a top of 6368 or more
    // starts a new page.
    const double margin = 0.09 * canvas->Width();
    if (static_cast<double>(rect.top) >= canvas->Height() - margin) {
        canvas->EndPage();
        canvas->StartPage();
        // x and y are references, so the caller continues from the new page's margin.
        x = static_cast<int>(margin);
        y = static_cast<int>(margin);
        measure();
    }

    // Centring shifts the rectangle left or up by half its size; Right shifts it by the whole
    // width, so x marks the right edge.
    if (alignment & PrintAlign::CentreHorizontally) {
        const int half = std::abs(rect.Width()) / 2;
        rect.left -= half;
        rect.right -= half;
    }
    if (alignment & PrintAlign::CentreVertically) {
        const int half = std::abs(rect.Height()) / 2;
        rect.top -= half;
        rect.bottom -= half;
    }
    if (alignment & PrintAlign::Right) {
        const int width = std::abs(rect.Width());
        rect.left -= width;
        rect.right -= width;
    }
    if (draw) canvas->DrawText(rect, text);
    return rect;
}
