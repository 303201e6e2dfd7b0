// Placing the parameter printout on a PDF page of known size: the title's
// corner and the empty line after it, the three columns, pieces on one line,
// and further pages that start at the top left of their printable area.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "editor/ParameterPrinting.h"
#include "support/SequenceFixtures.h"

namespace {

// 10 x 11 inches: W = 3000, H = 3300 units; the margin 0.09 W = 270 is whole.
constexpr double PageWidthMm = 254.0;
constexpr double PageHeightMm = 279.4;
constexpr int Margin = 270;
constexpr int PageBreak = 3300 - Margin;
constexpr int Column = (3000 - 2 * Margin) / 3;

TEST(ParameterPrinting, ColumnsLinesAndPages)
{
    const std::string path = testing::TempDir() + "parameter_printing_" + std::to_string(getpid()) + ".pdf";
    auto canvas = WPrinterCanvas::ForPdf(WString(path), PageWidthMm, PageHeightMm);
    ASSERT_TRUE(canvas->StartDocument("KDV-520 méréssorozatok"));
    ASSERT_EQ(canvas->Width(), 3000);

    std::array<SZABVANY, 25> records;
    for (SZABVANY& r : records) r = SequenceOf("Teljes", 0x07FF, {{0, 2}, {3, 0.3f, 30, -3.5f}});
    const std::vector<PrintoutPiece> pieces = ParameterPrintoutPieces(1, records, "teljes.smf");
    const std::vector<PlacedPiece> placed = PrintPieces(*canvas, pieces);
    ASSERT_TRUE(canvas->EndDocument());
    std::remove(path.c_str());
    ASSERT_EQ(placed.size(), pieces.size());

    const WRect title = placed[0].rect;
    EXPECT_EQ(title.left, Margin);
    EXPECT_EQ(title.top, Margin);
    EXPECT_EQ(placed[1].rect.top, title.bottom + title.Height()) << "one empty line of the title's height";

    int pages = 1;
    for (std::size_t i = 2; i < placed.size(); ++i) {
        const PrintoutPiece& piece = pieces[i];
        const WRect& rect = placed[i].rect;
        const WRect& before = placed[i - 1].rect;
        EXPECT_LT(rect.top, PageBreak) << i;
        if (placed[i].page != placed[i - 1].page) {
            EXPECT_EQ(placed[i].page, placed[i - 1].page + 1) << i;
            EXPECT_EQ(rect.left, Margin) << i << ": a new page starts at its top left";
            EXPECT_EQ(rect.top, Margin) << i;
            ++pages;
            continue;
        }
        EXPECT_EQ(rect.left, Margin + piece.column * Column) << i << " " << piece.text.Std();
        EXPECT_EQ(rect.top, piece.sameLine ? before.top : before.bottom) << i << " " << piece.text.Std();
    }
    EXPECT_GE(pages, 3) << "25 sequences of eleven kinds fill more than two pages";
    EXPECT_EQ(placed.back().page, canvas->PagesStarted());
}

}  // namespace
