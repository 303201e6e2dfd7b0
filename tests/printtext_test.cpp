// PrintTextAt on a PDF printer canvas of known size: the page break, the new
// page's margin, the alignment flags and the heading font.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

#include "common/PrintText.h"
#include "platform/WCanvas.h"
#include "support/DialogScript.h"

namespace {

// 10 x 11 inches: W = 3000 and H = 3300 units, so the margin 0.09 W = 270 is
// whole and the page break lies at exactly 3030.
constexpr double WholeMarginWidthMm = 254.0;
constexpr double WholeMarginHeightMm = 279.4;
constexpr int WholeMarginW = 3000;
constexpr int WholeMarginH = 3300;
constexpr int WholeMargin = 270;
// A text whose top is at or below 3030 starts a new page.
constexpr int BreakTop = WholeMarginH - WholeMargin;

// A4: W = 2480, so the margin 223.2 is truncated to 223.
constexpr double A4WidthMm = 210.0;
// 297 mm is 3507.87 units, which the canvas rounds to 3508.
constexpr double A4HeightMm = 297.0;

class PrintTextTest : public testing::Test {
protected:
    // Per process and per test, so parallel runs and the tests here never share a PDF file.
    void SetUp() override
    {
        path_ = testing::TempDir() + "printtext_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
    }
    void TearDown() override { std::remove(path_.c_str()); }

    std::unique_ptr<WPrinterCanvas> StartCanvas(double widthMm, double heightMm)
    {
        auto canvas = WPrinterCanvas::ForPdf(WString(path_), widthMm, heightMm);
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(canvas->StartDocument("printtext"));
        return canvas;
    }

    // The pages of the written PDF file.
    int PdfPageCount() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        const std::string pdf = content.str();
        // Each page object has /Type /Page followed by anything but s, so the /Pages tree node is
        // not counted.
        const std::regex page("/Type\\s*/Page[^s]");
        return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page),
                                              std::sregex_iterator()));
    }

    std::string path_;
};

TEST_F(PrintTextTest, PageSizeInUnitsOfThreeHundredPerInch)
{
    // The canvas reports its size without StartDocument being called.
    auto canvas = WPrinterCanvas::ForPdf(WString(path_), WholeMarginWidthMm, WholeMarginHeightMm);
    EXPECT_EQ(canvas->Width(), WholeMarginW);
    EXPECT_EQ(canvas->Height(), WholeMarginH);
    auto a4 = WPrinterCanvas::ForPdf(WString(path_), A4WidthMm, A4HeightMm);
    // 210 mm is 2480.3 units and 297 mm is 3507.87; both round to the nearest whole unit.
    EXPECT_EQ(a4->Width(), 2480);
    EXPECT_EQ(a4->Height(), 3508);
}

// A font of size s is s x 96/72 units high on paper: "30.Arial.Bold" is a
// 40-unit font, whose line is a little higher than that.
TEST_F(PrintTextTest, PrinterFontHeightFollowsTheDescriptionSize)
{
    auto canvas = StartCanvas(A4WidthMm, A4HeightMm);
    canvas->SetFont(WFont("30.Arial.Bold"));
    const WSize thirty = canvas->TextExtent("Mérés");
    canvas->SetFont(WFont("40.Arial.Bold"));
    const WSize forty = canvas->TextExtent("Mérés");
    // 30 pt at 96/72 is 40 units; the measured line lies between 40 and 50, and the 40-size font
    // is higher by the ratio 40/30, within two units.
    EXPECT_GE(thirty.cy, 40);
    EXPECT_LE(thirty.cy, 50);
    EXPECT_NEAR(forty.cy * 30.0 / 40.0, thirty.cy, 2.0);
    EXPECT_GT(forty.cx, thirty.cx);
    canvas->EndDocument();
}

TEST_F(PrintTextTest, PageBreakWhenTheTopReachesTheLimit)
{
    struct Case {
        int y;
        bool breaks;
    };
    // One unit either side of the limit, a point below the page, and the page top.
    const Case cases[] = {
        {BreakTop - 1, false},  // one unit above the limit
        {BreakTop, true},       // exactly at the limit
        {WholeMarginH + 50, true},
        {0, false},
    };
    for (const Case& c : cases) {
        auto canvas = StartCanvas(WholeMarginWidthMm, WholeMarginHeightMm);
        WRect rect;
        int x = 1500, y = c.y;
        // x and y are in-out: a break moves them to the new page's margin, otherwise they stay.
        const WRect result = PrintTextAt(rect, canvas.get(), "Hurokellenállás", x, y, 0, PrinterValueFont, true);
        // Measured after the call, since PrintTextAt sets the value font on the canvas.
        const WSize size = canvas->TextExtent("Hurokellenállás");
        EXPECT_EQ(result, rect) << c.y;
        if (c.breaks) {
            EXPECT_EQ(canvas->PagesStarted(), 2) << c.y;
            EXPECT_EQ(x, WholeMargin) << c.y;
            EXPECT_EQ(y, WholeMargin) << c.y;
            EXPECT_EQ(rect, (WRect{WholeMargin, WholeMargin, WholeMargin + size.cx, WholeMargin + size.cy})) << c.y;
        } else {
            EXPECT_EQ(canvas->PagesStarted(), 1) << c.y;
            EXPECT_EQ(x, 1500) << c.y;
            EXPECT_EQ(y, c.y) << c.y;
            EXPECT_EQ(rect, (WRect{1500, c.y, 1500 + size.cx, c.y + size.cy})) << c.y;
        }
        canvas->EndDocument();
        // The pages started must match the page objects in the written PDF.
        EXPECT_EQ(PdfPageCount(), c.breaks ? 2 : 1) << c.y;
    }
}

TEST_F(PrintTextTest, NewPageMarginIsTruncatedAndTheRightEdgeIsNotConsulted)
{
    auto canvas = StartCanvas(A4WidthMm, A4HeightMm);
    // 3284 is below 3284.8, so no break; 3285 is past it and breaks.
    const int aboveLimit = 3284;   // the limit is 3508 - 223.2 = 3284.8
    WRect rect;
    int x = 5000, y = aboveLimit;  // far beyond the right edge: no break for that
    PrintTextAt(rect, canvas.get(), "x", x, y, 0, PrinterValueFont, false);
    EXPECT_EQ(canvas->PagesStarted(), 1);
    EXPECT_EQ(x, 5000);
    y = aboveLimit + 1;
    PrintTextAt(rect, canvas.get(), "x", x, y, 0, PrinterValueFont, false);
    EXPECT_EQ(canvas->PagesStarted(), 2);
    // The new page's point is the margin 223.2 truncated to 223, for x and y alike.
    EXPECT_EQ(x, 223);
    EXPECT_EQ(y, 223);
    canvas->EndDocument();
}

TEST_F(PrintTextTest, AlignmentFlagsMoveTheMeasuredRectangle)
{
    auto canvas = StartCanvas(WholeMarginWidthMm, WholeMarginHeightMm);
    const WString text = "Szigetelési ellenállás";
    // PrintTextAt sets the label font itself, so the size measured here matches its rectangle.
    canvas->SetFont(WFont(PrinterLabelFont));
    const WSize size = canvas->TextExtent(text);
    const int w = size.cx, h = size.cy;
    const int x0 = 1000, y0 = 500;
    struct Case {
        std::uint8_t flags;
        int dx, dy;  // the rectangle's move from (x0, y0)
    };
    // Flags add up: centring moves left by half the width and Right by the whole width, so both
    // together move left by w/2 + w; vertical centring moves up by h/2.
    const Case cases[] = {
        {0, 0, 0},
        {PrintAlign::CentreHorizontally, -(w / 2), 0},
        {PrintAlign::CentreVertically, 0, -(h / 2)},
        {PrintAlign::Right, -w, 0},
        {PrintAlign::CentreHorizontally | PrintAlign::CentreVertically, -(w / 2), -(h / 2)},
        {PrintAlign::CentreHorizontally | PrintAlign::Right, -(w / 2) - w, 0},
        {PrintAlign::CentreVertically | PrintAlign::Right, -w, -(h / 2)},
    };
    for (const Case& c : cases) {
        WRect rect;
        int x = x0, y = y0;
        PrintTextAt(rect, canvas.get(), text, x, y, c.flags, PrinterLabelFont, true);
        EXPECT_EQ(rect, (WRect{x0 + c.dx, y0 + c.dy, x0 + c.dx + w, y0 + c.dy + h})) << int(c.flags);
        EXPECT_EQ(x, x0);  // alignment moves the rectangle, never the point
        EXPECT_EQ(y, y0);
    }

    // After a page break the text is right-aligned at the left margin.
    WRect rect;
    int x = 2500, y = BreakTop;
    // The break moves the point to (270, 270) first; Right then puts the rectangle's right edge
    // there, left of the margin.
    PrintTextAt(rect, canvas.get(), text, x, y, PrintAlign::Right, PrinterLabelFont, true);
    EXPECT_EQ(rect, (WRect{WholeMargin - w, WholeMargin, WholeMargin, WholeMargin + h}));
    canvas->EndDocument();
    EXPECT_EQ(PdfPageCount(), 2);
}

TEST_F(PrintTextTest, OnlyTheExactHeadingDescriptionIsUnderlined)
{
    auto canvas = StartCanvas(A4WidthMm, A4HeightMm);
    // The description must match character for character: another size, an extra style or a
    // lowercase bold gives no underline.
    const struct {
        const char* description;
        bool underlined;
    } cases[] = {
        {"32.Arial.Bold", true},
        {"32.Arial.Bold.Italic", false},
        {"32.Arial.bold", false},
        {"32.Arial", false},
        {"30.Arial.Bold", false},
        {"40.Arial.Bold", false},
    };
    for (const auto& c : cases) {
        WRect rect;
        int x = 300, y = 300;
        PrintTextAt(rect, canvas.get(), "Minősítés", x, y, 0, c.description, true);
        // Font() is the font PrintTextAt left set on the canvas.
        EXPECT_EQ(canvas->Font().Description().underline, c.underlined) << c.description;
    }
    canvas->EndDocument();
}

// Measuring (draw false) still breaks pages: a report advances line by line
// that way, and the pages come out in the file.
TEST_F(PrintTextTest, MeasuringOnlyStillBreaksPages)
{
    auto canvas = StartCanvas(WholeMarginWidthMm, WholeMarginHeightMm);
    int x = WholeMargin, y = WholeMargin;
    // Even lines are drawn and odd ones only measured; each line starts at the previous
    // rectangle's bottom, and a break resets y to the margin.
    for (int line = 0; line < 100; ++line) {
        WRect rect;
        PrintTextAt(rect, canvas.get(), "sor", x, y, 0, PrinterValueFont, line % 2 == 0);
        y = rect.bottom;
    }
    const int pages = canvas->PagesStarted();
    EXPECT_GE(pages, 2);
    canvas->EndDocument();
    // Pages started while only measuring still appear in the file.
    EXPECT_EQ(PdfPageCount(), pages);
}

TEST_F(PrintTextTest, PrintDialogAnswerPrintsIntoItsPdfFile)
{
    DialogScript script;
    // Two answers queued: the first picks the PDF file, the second, empty, stands for cancelling
    // the dialog.
    script.ExpectPrintDialog(WString(path_));
    script.ExpectPrintDialog("");  // cancelled
    WPrintDialog dialog;
    ASSERT_TRUE(dialog.Run(nullptr, "Nyomtatás"));
    std::unique_ptr<WPrinterCanvas> canvas = dialog.TakeCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(script.Shown().at(0).caption, "Nyomtatás");
    ASSERT_TRUE(canvas->StartDocument("Jegyzőkönyv"));
    WRect rect;
    int x = 300, y = 300;
    PrintTextAt(rect, canvas.get(), "Mérési jegyzőkönyv", x, y, 0, PrinterTitleFont, true);
    ASSERT_TRUE(canvas->EndDocument());
    EXPECT_EQ(PdfPageCount(), 1);

    // The second run gets the empty answer: Run returns false and leaves no canvas to take.
    EXPECT_FALSE(dialog.Run(nullptr, "Nyomtatás"));
    EXPECT_EQ(dialog.TakeCanvas(), nullptr);
}

TEST_F(PrintTextTest, NoCanvasGivesAnEmptyRectangleAndKeepsThePoint)
{
    WRect rect{1, 2, 3, 4};
    int x = 4000, y = 9000;
    // Without a canvas nothing is measured or broken, even with y far past the page: the rectangle
    // is cleared and x and y stay.
    const WRect result = PrintTextAt(rect, nullptr, "szöveg", x, y, PrintAlign::Right, PrinterHeadingFont, true);
    EXPECT_EQ(rect, WRect{});
    EXPECT_EQ(result, WRect{});
    EXPECT_EQ(x, 4000);
    EXPECT_EQ(y, 9000);
}

}  // namespace
