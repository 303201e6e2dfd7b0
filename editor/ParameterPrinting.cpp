/*
 * Lays out the pieces from ParameterPrintoutPieces in order. Each piece is placed from the rect
 * that the previous PrintTextAt call returned, and the rect and page of every piece are recorded.
 */
#include "editor/ParameterPrinting.h"

#include "common/PrintText.h"

namespace {

constexpr double MarginShareOfWidth = 0.09;
constexpr int Columns = 3;

const WString& FontOf(PrintoutFont font)
{
    switch (font) {
    case PrintoutFont::Title: return PrinterTitleFont;
    case PrintoutFont::Label: return PrinterLabelFont;
    case PrintoutFont::Value: break;
    }
    return PrinterValueFont;
}

}  // namespace

std::vector<PlacedPiece> PrintPieces(WPrinterCanvas& canvas, const std::vector<PrintoutPiece>& pieces)
{
    const double width = canvas.Width();
    const double margin = MarginShareOfWidth * width;
    const int left = static_cast<int>(margin);
    const int top = static_cast<int>(margin);
    const int right = static_cast<int>(width - margin);
    // Worked example: a width of 4800 gives a margin of 432, a right edge of 4368 and columns 1312
    // apart.
    const int columnWidth = (right - left) / Columns;

    std::vector<PlacedPiece> placed;
    placed.reserve(pieces.size());
    WRect cursor{left, top, left, top};
    for (const PrintoutPiece& piece : pieces) {
        int x = left + piece.column * columnWidth;
        // A sameLine piece starts at the top of the previous rect, and any other piece starts at
        // its bottom.
        int y = piece.sameLine ? cursor.top : cursor.bottom;
        WRect rect;
        cursor = PrintTextAt(rect, &canvas, piece.text, x, y, 0, FontOf(piece.font), true);
        placed.push_back({cursor, canvas.PagesStarted()});
        // Moving the whole cursor down by its own height leaves a blank line of that height before
        // the next piece.
        if (piece.emptyLineAfter) {
            const int height = cursor.Height();
            cursor.top += height;
            cursor.bottom += height;
        }
    }
    return placed;
}
