// The drawing canvases: a memory canvas into a bitmap, a control's paint
// canvas and the printer canvas share the drawing calls; lines and fills land
// on exact pixels without antialiasing; fonts, text extents and text lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>

#include "platform/WBitmap.h"
#include "platform/WCanvas.h"
#include "platform/WControls.h"
#include "platform/WForm.h"
#include "platform/WResources.h"
#include "platform/WTestTemplates.h"
#include "platform/tests/support/DialogScript.h"
#include "platform/tests/support/PdfPages.h"
#include "platform/tests/support/SmallDisk.h"
#include "platform/tests/support/TempFolder.h"

namespace {

constexpr WColor Red = WRgb(255, 0, 0);
constexpr WColor Cream = WRgb(255, 255, 223);

struct Drawing {
    explicit Drawing(int width, int height, double ratio = 1.0)
        : screen(ratio), bitmap(screen, width, height), canvas(screen)
    {
        canvas.SelectBitmap(&bitmap);
    }
    WColor At(int x, int y)
    {
        canvas.Flush();
        return bitmap.PixelAt(x, y);
    }
    // The colours found in the bitmap.
    std::set<std::tuple<int, int, int>> Colours()
    {
        canvas.Flush();
        std::set<std::tuple<int, int, int>> colours;
        for (int y = 0; y < bitmap.Height() * bitmap.DevicePixelRatio(); ++y)
            for (int x = 0; x < bitmap.Width() * bitmap.DevicePixelRatio(); ++x) {
                const WColor c = bitmap.PixelAt(x, y);
                colours.insert({c.red, c.green, c.blue});
            }
        return colours;
    }
    WScreenCanvas screen;
    WBitmap bitmap;
    WMemoryCanvas canvas;
};

// The columns of a row, or the rows of a column, that are not white.
std::vector<int> InkAlongRow(Drawing& d, int y, int from, int to)
{
    std::vector<int> ink;
    for (int x = from; x < to; ++x)
        if (!(d.At(x, y) == WWhite)) ink.push_back(x);
    return ink;
}

TEST(Canvas, ABitmapIsWhiteAtLeastOnePixelAndAtTheScreensRatio)
{
    const struct {
        int width, height;
        double ratio;
        int pixelsWide, pixelsHigh;
    } cases[] = {
        {600, 400, 1.0, 600, 400},
        {600, 400, 2.0, 1200, 800},
        {30, 20, 1.25, 38, 25},  // partial device pixels round up
        {0, 0, 1.0, 1, 1},       // never empty
        {-5, 7, 1.0, 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const WScreenCanvas screen(c.ratio);
        WBitmap bitmap(screen, c.width, c.height);
        EXPECT_EQ(bitmap.Width(), std::max(c.width, 1));
        EXPECT_EQ(bitmap.Height(), std::max(c.height, 1));
        EXPECT_EQ(bitmap.Image().width(), c.pixelsWide);
        EXPECT_EQ(bitmap.Image().height(), c.pixelsHigh);
        EXPECT_EQ(bitmap.PixelAt(0, 0), WWhite);
        EXPECT_EQ(bitmap.PixelAt(c.pixelsWide, 0), WBlack);  // outside
    }
}

// A back buffer its drawer fills whole starts unfilled; after the same fill
// and drawing it holds what a white one holds, at every ratio, where the fill
// covers the last device column and row only in part too.
TEST(Canvas, ABitmapFilledByItsDrawerEndsAsAWhiteOneAfterTheSameDrawing)
{
    const struct {
        int width, height;
        double ratio;
    } cases[] = {
        {30, 20, 1.0}, {30, 20, 1.25}, {31, 21, 1.5}, {30, 20, 2.0}, {0, 0, 1.25}, {-3, 9, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.ratio);
        const WScreenCanvas screen(c.ratio);
        WBitmap white(screen, c.width, c.height);
        WBitmap filled(screen, c.width, c.height, WBitmapStart::FilledByDrawer);
        for (WBitmap* bitmap : {&white, &filled}) {
            WMemoryCanvas canvas(screen);
            canvas.SelectBitmap(bitmap);
            canvas.FillRect(WRect{0, 0, c.width, c.height}, WBrush{Cream});
            canvas.SetPen(WPen{Red, 1});
            canvas.MoveTo(WPoint{0, 0});
            canvas.LineTo(WPoint{c.width - 1, c.height - 1});
            canvas.Flush();
        }
        EXPECT_TRUE(filled.Image() == white.Image());
    }
}

TEST(Canvas, FillsCoverLeftToRightMinusOneAndTopToBottomMinusOne)
{
    Drawing d(20, 20);
    d.canvas.FillRect(WRect{5, 6, 9, 10}, WBrush{Cream});
    EXPECT_EQ(d.At(5, 6), Cream);
    EXPECT_EQ(d.At(8, 9), Cream);
    EXPECT_EQ(d.At(9, 9), WWhite);
    EXPECT_EQ(d.At(8, 10), WWhite);
    EXPECT_EQ(d.At(4, 6), WWhite);
    EXPECT_EQ(d.At(5, 5), WWhite);
    // The current brush, white by default, and empty rectangles fill nothing.
    d.canvas.FillRect(WRect{0, 0, 20, 20});
    EXPECT_EQ(d.At(6, 7), WWhite);
    d.canvas.SetBrush(WBrush{Red});
    d.canvas.FillRect(WRect{3, 3, 3, 10});
    d.canvas.FillRect(WRect{3, 3, 10, 2});
    EXPECT_EQ(d.Colours().size(), 1u);
    d.canvas.FillRect(WRect{0, 0, 1, 1});
    EXPECT_EQ(d.At(0, 0), Red);
}

TEST(Canvas, LinesCoverBothEndPixelsAndNothingBeside)
{
    Drawing d(30, 30);
    d.canvas.SetPen(WPen{Red, 1});
    d.canvas.MoveTo({3, 5});
    d.canvas.LineTo({12, 5});   // horizontal
    d.canvas.LineTo({12, 20});  // vertical, from where the last one ended
    EXPECT_EQ(InkAlongRow(d, 5, 0, 30), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (int y = 5; y <= 20; ++y) EXPECT_EQ(d.At(12, y), Red) << y;
    EXPECT_EQ(d.At(12, 21), WWhite);
    EXPECT_EQ(d.At(12, 4), WWhite);
    EXPECT_EQ(d.At(11, 6), WWhite);
    EXPECT_EQ(d.At(13, 6), WWhite);
    // A diagonal has one pixel per column and only the pen's colour.
    d.canvas.Polyline({{20, 2}, {27, 9}});
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(d.At(20 + i, 2 + i), Red) << i;
    EXPECT_EQ(d.At(21, 2), WWhite);
    EXPECT_EQ(d.Colours(), (std::set<std::tuple<int, int, int>>{{255, 0, 0}, {255, 255, 255}}));
}

TEST(Canvas, APolylineVisitsEveryPointInTurn)
{
    Drawing d(40, 40);
    d.canvas.SetPen(WPen{Red, 1});
    const std::vector<WPoint> points{{2, 30}, {10, 10}, {18, 25}, {30, 5}, {30, 5}, {38, 38}};
    d.canvas.Polyline(points);
    for (const WPoint& p : points) EXPECT_EQ(d.At(p.x, p.y), Red) << p.x << "," << p.y;
    // One point draws nothing and is no fault; neither is none.
    Drawing single(10, 10);
    single.canvas.Polyline({{4, 4}});
    single.canvas.Polyline({});
    EXPECT_LE(single.Colours().size(), 2u);
}

TEST(Canvas, APolygonIsFilledWithTheBrushAndOutlinedWithThePen)
{
    Drawing d(40, 40);
    d.canvas.SetPen(WPen::StockBlack());
    d.canvas.SetBrush(WBrush::StockBlack());
    // An arrow head 10 long and 10 wide pointing right at (30, 20).
    d.canvas.Polygon({{20, 15}, {30, 20}, {20, 25}});
    EXPECT_EQ(d.At(30, 20), WBlack);
    EXPECT_EQ(d.At(20, 15), WBlack);
    EXPECT_EQ(d.At(20, 25), WBlack);
    EXPECT_EQ(d.At(24, 20), WBlack);  // inside
    EXPECT_EQ(d.At(31, 20), WWhite);
    EXPECT_EQ(d.At(19, 20), WWhite);
    EXPECT_EQ(d.At(29, 16), WWhite);  // outside the slanted edge
    EXPECT_EQ(d.Colours(), (std::set<std::tuple<int, int, int>>{{0, 0, 0}, {255, 255, 255}}));

    d.canvas.SetPen(WPen{Red, 1});
    d.canvas.SetBrush(WBrush{Cream});
    d.canvas.Polygon({{2, 2}, {12, 2}, {12, 12}, {2, 12}});
    EXPECT_EQ(d.At(2, 2), Red);
    EXPECT_EQ(d.At(12, 7), Red);
    EXPECT_EQ(d.At(7, 7), Cream);
}

TEST(Canvas, AtTwiceTheRatioAPenOfOneCoversTwoDevicePixels)
{
    Drawing d(20, 20, 2.0);
    d.canvas.SetPen(WPen{Red, 1});
    d.canvas.MoveTo({2, 5});
    d.canvas.LineTo({8, 5});
    d.canvas.FillRect(WRect{10, 10, 12, 12}, WBrush{Cream});
    EXPECT_EQ(d.At(20, 20), Cream);
    EXPECT_EQ(d.At(23, 23), Cream);
    EXPECT_EQ(d.At(24, 23), WWhite);
    EXPECT_EQ(d.At(23, 24), WWhite);
    int redRows = 0;
    for (int y = 0; y < 40; ++y)
        if (d.At(10, y) == Red) ++redRows;
    EXPECT_EQ(redRows, 2);
    // No blended pixels at twice the ratio either.
    EXPECT_EQ(d.Colours().size(), 3u);
}

TEST(Canvas, FaceNamesMatchInAnyLetterCase)
{
    const WFont written("10.Times new roman");
    const WFont proper("10.Times New Roman");
    EXPECT_EQ(written.ToQFont().family(), proper.ToQFont().family());
    EXPECT_EQ(written.ToQFont().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(WFont("8.ms sans serif").ToQFont().family(), QStringLiteral("Liberation Sans"));
    Drawing d(10, 10);
    d.canvas.SetFont(written);
    const WSize a = d.canvas.TextExtent("Mérési tartomány");
    d.canvas.SetFont(proper);
    EXPECT_EQ(d.canvas.TextExtent("Mérési tartomány"), a);
    // A 10-point font is 13 screen pixels, and its line a little higher.
    EXPECT_GE(a.cy, 13);
    EXPECT_LE(a.cy, 18);
}

// The leftmost and rightmost inked columns and the top and bottom inked rows.
WRect InkBox(Drawing& d)
{
    d.canvas.Flush();
    WRect box{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < d.bitmap.Height(); ++y)
        for (int x = 0; x < d.bitmap.Width(); ++x)
            if (!(d.bitmap.PixelAt(x, y) == WWhite)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

TEST(Canvas, TextIsDrawnFromTheTopLeftWithAmpersandsAsTheyAre)
{
    Drawing d(300, 100);
    d.canvas.SetFont(WFont("10.Times new roman.Bold"));
    d.canvas.SetPen(WPen{Red, 1});  // texts are black whatever the pen
    const WSize size = d.canvas.TextExtent("R&D &&");
    EXPECT_GT(size.cx, d.canvas.TextExtent("RD ").cx);
    d.canvas.DrawText(WRect{50, 20, 50 + size.cx, 20 + size.cy}, "R&D &&");
    const WRect ink = InkBox(d);
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.left, 52);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.right, 50 + size.cx + 1);
    EXPECT_GE(ink.right, 50 + size.cx - 3);  // the last '&' is drawn
    EXPECT_LE(ink.bottom, 20 + size.cy);
    EXPECT_EQ(d.At(ink.left, ink.top).red, d.At(ink.left, ink.top).green);  // grey or black ink, not red
}

TEST(Canvas, TextLinesStartANewLineBelowAtEachLineBreak)
{
    const struct {
        const char* text;
        int lines;
    } cases[] = {{"egy", 1}, {"egy\nkettő", 2}, {"egy\r\nkettő\nhárom", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Drawing d(300, 120);
        d.canvas.SetFont(WFont("10.Times new roman"));
        const int lineHeight = d.canvas.TextExtent("egy").cy;
        d.canvas.DrawTextLines(WRect{10, 10, 11, 11}, c.text);  // the rectangle only places it
        const WRect ink = InkBox(d);
        EXPECT_GT(ink.bottom, 10 + (c.lines - 1) * lineHeight);
        EXPECT_LE(ink.bottom, 10 + c.lines * lineHeight);
        EXPECT_LT(ink.right, 10 + d.canvas.TextExtent("egy kettő").cx);  // no line joined to another
    }
    // DrawText keeps one line.
    Drawing d(300, 120);
    d.canvas.SetFont(WFont("10.Times new roman"));
    const int lineHeight = d.canvas.TextExtent("egy").cy;
    d.canvas.DrawText(WRect{10, 10, 11, 11}, "egy\nkettő");
    EXPECT_LE(InkBox(d).bottom, 10 + lineHeight);
}

TEST(Canvas, ACopyMovesTheAreaInOneBlockAtTheSamePlace)
{
    Drawing source(50, 50);
    source.canvas.FillRect(WRect{0, 0, 50, 50}, WBrush{Cream});
    source.canvas.SetPen(WPen{Red, 1});
    source.canvas.MoveTo({5, 5});
    source.canvas.LineTo({40, 5});
    Drawing target(50, 50);
    target.canvas.CopyFrom(source.canvas, WRect{0, 0, 30, 50});
    EXPECT_EQ(target.At(5, 5), Red);
    EXPECT_EQ(target.At(29, 5), Red);
    EXPECT_EQ(target.At(30, 5), WWhite);  // outside the area
    EXPECT_EQ(target.At(10, 10), Cream);
    EXPECT_EQ(target.At(35, 10), WWhite);
}

// A form with one drawing surface; its paint handler draws on the window canvas.
const WDialogTemplate Surface{"CanvasTest_Surface", "Rajz", 0, 0, 200, 120,
                              WStyle::Caption | WStyle::SysMenu | WStyle::SizingBorder, "8.MS Sans Serif",
                              {{101, WItemClass::Static, 0, 0, 150, 100,
                                WStyle::Bitmap | WStyle::Border | WStyle::Notify | WStyle::Visible, "",
                                WResizeShares{0, 0, 100, 100}}}};

TEST(Canvas, APaintHandlerDrawsTheWholeControlThroughABackBuffer)
{
    RegisterTestDialogTemplate(&Surface);
    WForm form;
    ASSERT_TRUE(form.Create("CanvasTest_Surface"));
    WPictureBox pic;
    ASSERT_TRUE(pic.Bind(&form, 101));
    int paints = 0, resizes = 0;
    WSize painted;
    pic.PaintEvent.Connect([&](WEventData& data) {
        ++paints;
        WCanvas& screen = *data.canvas;
        painted = WSize{screen.Width(), screen.Height()};
        WBitmap buffer(screen, screen.Width(), screen.Height());
        WMemoryCanvas memory(screen);
        memory.SelectBitmap(&buffer);
        memory.FillRect(WRect{0, 0, screen.Width(), screen.Height()}, WBrush{Cream});
        memory.SetPen(WPen{Red, 1});
        memory.MoveTo({0, 0});
        memory.LineTo({screen.Width() - 1, 0});
        screen.CopyFrom(memory, WRect{0, 0, screen.Width(), screen.Height()});
        return true;
    });
    pic.ResizeEvent.Connect([&](WEventData&) {
        ++resizes;
        return false;
    });
    form.Show();
    const QImage shot = pic.Widget()->grab().toImage();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(painted, (WSize{pic.WindowRect().Width(), pic.WindowRect().Height()}));
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(255, 255, 223));
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, 0), QColor(255, 0, 0));

    // The surface grows with the window and tells its handler.
    const int before = resizes;
    const WRect outer = form.OuterRect();
    form.SetOuterRect(WRect{outer.left, outer.top, outer.right + 40, outer.bottom + 30});
    QApplication::processEvents();
    EXPECT_GT(resizes, before);
    EXPECT_EQ(pic.WindowRect().Width(), form.DialogUnitsToPixelsX(150) + 40);
    EXPECT_EQ(pic.WindowRect().Height(), form.DialogUnitsToPixelsY(100) + 30);
}

// Items follow the window by their shares: the surface grows, the buttons
// keep their size on the right edge, a label with no shares stays.
const WDialogTemplate Shares{"CanvasTest_Shares", "Arányok", 0, 0, 200, 100,
                             WStyle::Caption | WStyle::SysMenu | WStyle::SizingBorder, "8.MS Sans Serif",
                             {
                                 {101, WItemClass::Static, 0, 0, 170, 100, WStyle::Bitmap | WStyle::Visible, "",
                                  WResizeShares{0, 0, 100, 100}},
                                 {102, WItemClass::Button, 170, 0, 30, 25, WStyle::Icon | WStyle::Visible, "",
                                  WResizeShares{100, 0, 0, 0}},
                                 {103, WItemClass::Button, 170, 25, 30, 25, WStyle::Icon | WStyle::Visible, "",
                                  WResizeShares{100, 0, 0, 0}},
                                 {104, WItemClass::Static, 0, 90, 40, 8, WStyle::Visible, "fix"},
                                 {105, WItemClass::Static, 100, 50, 20, 20, WStyle::Visible, "",
                                  WResizeShares{50, 50, 50, 50}},
                             }};

TEST(Canvas, ResizeSharesMoveAndGrowItemsByTheirPercentOfTheChange)
{
    RegisterTestDialogTemplate(&Shares);
    WForm form;
    ASSERT_TRUE(form.Create("CanvasTest_Shares"));
    form.Show();
    auto rectOf = [&](int id) { return form.ItemWidget(id)->geometry(); };
    const QRect pic = rectOf(101), first = rectOf(102), second = rectOf(103), fixed = rectOf(104),
                half = rectOf(105);
    const struct {
        int dw, dh;
    } changes[] = {{100, 60}, {-50, -20}, {0, 0}, {1, 1}};
    for (const auto& c : changes) {
        SCOPED_TRACE(std::to_string(c.dw) + "x" + std::to_string(c.dh));
        form.Widget()->resize(form.DialogUnitsToPixelsX(200) + c.dw, form.DialogUnitsToPixelsY(100) + c.dh);
        QApplication::processEvents();
        EXPECT_EQ(rectOf(101), pic.adjusted(0, 0, c.dw, c.dh));
        EXPECT_EQ(rectOf(102), first.translated(c.dw, 0));
        EXPECT_EQ(rectOf(103), second.translated(c.dw, 0));
        EXPECT_EQ(rectOf(104), fixed);
        const int hx = (c.dw * 50 + (c.dw >= 0 ? 50 : -50)) / 100, hy = (c.dh * 50 + (c.dh >= 0 ? 50 : -50)) / 100;
        EXPECT_EQ(rectOf(105), QRect(half.x() + hx, half.y() + hy, half.width() + hx, half.height() + hy));
    }
}

TEST(Canvas, TheMinimumTrackingSizeHoldsAndTheOuterRectangleRoundTrips)
{
    RegisterTestDialogTemplate(&Shares);
    WForm form;
    ASSERT_TRUE(form.Create("CanvasTest_Shares"));
    form.Show();
    form.SetMinimumTrackingSize(350, 350);
    form.SetOuterRect(WRect{30, 40, 130, 140});  // asked smaller than the minimum
    QApplication::processEvents();
    EXPECT_EQ(form.OuterRect().Width(), 350);
    EXPECT_EQ(form.OuterRect().Height(), 350);
    EXPECT_EQ(form.OuterRect().left, 30);
    EXPECT_EQ(form.OuterRect().top, 40);
    const WRect large{60, 70, 60 + 500, 70 + 420};
    form.SetOuterRect(large);
    QApplication::processEvents();
    EXPECT_EQ(form.OuterRect(), large);

    EXPECT_TRUE(WForm::IsOnAnyScreen(large));
    EXPECT_FALSE(WForm::IsOnAnyScreen(WRect{-5000, -5000, -4500, -4600}));
    EXPECT_FALSE(WForm::IsOnAnyScreen(WRect{100000, 10, 100400, 400}));
}

TEST(Canvas, ShowNormalBringsAMinimisedOrMaximisedWindowBack)
{
    RegisterTestDialogTemplate(&Shares);
    WForm form;
    ASSERT_TRUE(form.Create("CanvasTest_Shares"));
    form.Show();
    for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        form.Widget()->setWindowState(state);
        form.ShowNormal();
        EXPECT_EQ(form.Widget()->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
        EXPECT_TRUE(form.IsVisible());
    }
}

// Paper takes the same calls as the screen, in its units.
TEST(Canvas, ThePrinterCanvasDrawsTheSameCallsOnItsPage)
{
    const std::string path = testing::TempDir() + "canvas_" + std::to_string(getpid()) + ".pdf";
    auto canvas = WPrinterCanvas::ForPdf(WString(path), 210.0, 297.0);
    EXPECT_EQ(canvas->DevicePixelRatio(), 1.0);
    // Outside a document nothing is drawn and nothing fails.
    canvas->FillRect(WRect{0, 0, 100, 100});
    canvas->Polyline({{0, 0}, {10, 10}});
    ASSERT_TRUE(canvas->StartDocument("KDV-520 diagram"));
    canvas->FillRect(WRect{223, 223, 2257, 1637}, WBrush{Cream});
    canvas->SetPen(WPen{Red, 1});
    canvas->Polyline({{300, 300}, {900, 700}, {1500, 400}});
    canvas->SetBrush(WBrush::StockBlack());
    canvas->Polygon({{300, 300}, {310, 320}, {290, 320}});
    canvas->SetFont(WFont("30.Times new roman"));
    const WSize size = canvas->TextExtent("Mérési tartomány");
    EXPECT_GE(size.cy, 40);  // 30 x 96/72 units high
    EXPECT_LE(size.cy, 50);
    canvas->DrawTextLines(WRect{300, 1700, 300 + size.cx, 1700 + size.cy}, "Mérési tartomány\nR&D");
    EXPECT_TRUE(canvas->EndDocument());
    EXPECT_EQ(canvas->PagesStarted(), 1);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    std::remove(path.c_str());
}

// A printer that cannot make copies or turn the order (a PDF file) gets them
// from the canvas, in the one job: the whole document again and again when
// collated, else each page so many times before the next; the last page first
// when reversed. Every sheet is its page as drawn.
TEST(Canvas, ThePrinterCanvasPrintsTheCopiesAndTheOrderAsked)
{
    const std::string path = testing::TempDir() + "copies_" + std::to_string(getpid()) + ".pdf";
    const auto print = [&](int copies, bool collate, bool reverse) {
        DialogScript script;
        script.ExpectPrintDialog(WString(path), copies, collate, reverse);
        WPrintDialog dialog;
        EXPECT_TRUE(dialog.Run(nullptr, "Nyomtatás"));
        const std::unique_ptr<WPrinterCanvas> canvas = dialog.TakeCanvas();
        EXPECT_TRUE(canvas->StartDocument("Másolatok"));
        canvas->FillRect(WRect{223, 223, 2257, 1637}, WBrush{Cream});
        canvas->SetPen(WPen{Red, 1});
        canvas->Polyline({{300, 300}, {900, 700}, {1500, 400}});
        canvas->SetFont(WFont("30.Times new roman"));
        canvas->DrawText(WRect{300, 1700, 900, 1750}, "Első oldal");
        EXPECT_TRUE(canvas->EndPage());
        // The pen and font the first page left: the second draws with them.
        canvas->MoveTo({300, 300});
        canvas->LineTo({600, 900});
        canvas->DrawTextLines(WRect{300, 1700, 900, 1800}, "Második\noldal");
        EXPECT_TRUE(canvas->EndPage());
        canvas->Polygon({{300, 300}, {900, 300}, {600, 800}});
        EXPECT_TRUE(canvas->EndDocument());
        EXPECT_EQ(canvas->PagesStarted(), 3);
        return PdfPagePictures(path);
    };
    const std::vector<std::string> once = print(1, true, false);
    ASSERT_EQ(PageLetters(once), "ABC");
    ExpectSheetsAsAsked(once,
                        {
                            {2, true, false, "ABCABC"},
                            {2, false, false, "AABBCC"},
                            {3, false, false, "AAABBBCCC"},
                            {0, true, false, "ABC"},  // no copies asked is one
                            {1, true, true, "CBA"},
                            {2, true, true, "CBACBA"},
                            {2, false, true, "CCBBAA"},
                        },
                        print);
    std::remove(path.c_str());
}

// A document on paper: lines, and texts in three faces whose embedded fonts
// need more than a few KiB.
bool PrintOnto(const std::string& pdf, bool text)
{
    auto canvas = WPrinterCanvas::ForPdf(WString(pdf), 210.0, 297.0);
    if (!canvas->StartDocument("Teli lemez")) return false;
    canvas->SetPen(WPen{Red, 1});
    canvas->Polyline({{300, 300}, {900, 700}, {1500, 400}});
    if (text) {
        int top = 1000;
        for (const char* face : {"30.Times new roman", "30.Arial.Bold", "30.Courier new"}) {
            canvas->SetFont(WFont(face));
            canvas->DrawTextLines(WRect{300, top, 2000, top + 200},
                                  "AÁBCDEÉFGHIÍJKLMNOÓÖŐPQRSTUÚÜŰVWXYZ 0123456789\n"
                                  "aábcdeéfghiíjklmnoóöőpqrstuúüűvwxyz .,;:!?()/");
            top += 300;
        }
    }
    return canvas->EndDocument();
}

// A PDF file the disk cannot hold whole fails the document at its end and is
// not left behind cut, whether the disk is full or the file may grow no
// further; a file that was there keeps what it held. A document that fits
// the same disk prints whole.
TEST(Canvas, APdfTheDiskCannotHoldWholeFailsItsDocumentAndLeavesNoFile)
{
    constexpr int FreeKiB = 8;
    {
        TempFolder roomy;
        ASSERT_TRUE(PrintOnto(roomy.File("lap.pdf"), true));
        ASSERT_GT(ReadBytes(roomy.File("lap.pdf")).size(), FreeKiB * 1024u) << "the text needs more room";
    }
    const std::string before = "%PDF-1.4 an earlier printout\n";
    const struct {
        SmallDisk::Means means;
        bool earlierFile;
        bool text;
    } cases[] = {
        {SmallDisk::Means::Best, false, true},
        {SmallDisk::Means::Best, true, true},
        {SmallDisk::Means::FileSizeLimit, false, true},
        {SmallDisk::Means::FileSizeLimit, true, true},
        {SmallDisk::Means::Best, false, false},
        {SmallDisk::Means::FileSizeLimit, true, false},
    };
    for (const auto& c : cases) {
        SmallDisk disk(FreeKiB, c.means);
        SCOPED_TRACE(testing::Message() << disk.How() << (c.earlierFile ? ", over an earlier file" : "")
                                        << (c.text ? ", with text" : ", lines only"));
        const std::string pdf = disk.File("lap.pdf");
        if (c.earlierFile) WriteBytes(pdf, std::vector<std::uint8_t>(before.begin(), before.end()));
        const bool fits = !c.text;
        EXPECT_EQ(PrintOnto(pdf, c.text), fits);
        const std::vector<std::uint8_t> bytes = ReadBytes(pdf);
        const std::string content(bytes.begin(), bytes.end());
        if (fits) {
            EXPECT_EQ(disk.Names(), std::vector<std::string>{"lap.pdf"});
            EXPECT_EQ(content.rfind("%PDF-", 0), 0u);
            EXPECT_NE(content.find("%%EOF"), std::string::npos) << "the file is whole";
        } else if (c.earlierFile) {
            EXPECT_EQ(disk.Names(), std::vector<std::string>{"lap.pdf"});
            EXPECT_EQ(content, before);
        } else {
            EXPECT_EQ(disk.Names(), std::vector<std::string>{});
        }
    }
}

}  // namespace
