// A diagram drawn on a memory canvas at device-pixel ratio 1: the scales
// table, the pixels of a 600 x 400 area with margin 40 (plot area, grid,
// axes, arrow heads, the curve, upright and inverted), the labels with their
// texts and places, the degenerate blocks, and the printed band.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "diagram/Diagram.h"
#include "diagram/DiagramPrintBand.h"
#include "measurement/Meres.h"
#include "platform/WBitmap.h"
#include "support/MeasurementFakes.h"

namespace {

constexpr WColor Cream = WRgb(255, 255, 223);
constexpr WColor Grid = WRgb(170, 170, 255);
constexpr WColor Red = WRgb(255, 0, 0);

// A fault-finding measurement of one frequency kind; start and end in
// 0.1 kHz, points as sent (tenths).
std::unique_ptr<Meres> FaultFinding(MeasurementKind kind, std::uint16_t start, std::uint16_t end,
                                    std::int16_t summary, const std::vector<std::int16_t>& points,
                                    std::uint16_t resistor = 1)
{
    TransferHeader h;
    h.kinds = static_cast<std::uint16_t>(kind);
    h.terminatingResistance = resistor;
    const Bytes transfer = TransferBuilder(h).Frequency(0, start, end, summary, points).Build();
    std::unique_ptr<Meres> m(NewDecodedMeasurement(transfer));
    EXPECT_NE(m, nullptr);
    return m;
}

// 0 to 10 kHz in 101 points from -3.5 rising by 0.1: scales 0..10 kHz in 10
// divisions and -4..7 in 11.
std::vector<std::int16_t> Rising()
{
    std::vector<std::int16_t> points;
    for (int i = 0; i <= 100; ++i) points.push_back(static_cast<std::int16_t>(-35 + i));
    return points;
}

// A memory canvas that also notes every text drawn with its box and font.
class RecordingCanvas : public WMemoryCanvas {
public:
    struct Text {
        std::string text;
        WRect box;
        bool bold;
        int size;
    };
    using WMemoryCanvas::WMemoryCanvas;
    std::vector<Text> texts;

protected:
    void PaintText(const WRect& rect, const WString& text, bool lines) override
    {
        texts.push_back({text.Std(), rect, Font().Description().bold, Font().Description().pointSize});
        WMemoryCanvas::PaintText(rect, text, lines);
    }
};

struct Drawn {
    WScreenCanvas screen;  // ratio 1
    WBitmap bitmap{screen, 600, 400};
    RecordingCanvas canvas{screen};
    WColor At(int x, int y)
    {
        canvas.Flush();
        return bitmap.PixelAt(x, y);
    }
};

// Draws the measurement's diagram into a fresh 600 x 400 bitmap, margin 40,
// as the window paints it.
std::unique_ptr<Drawn> Draw(Diagram& diagram)
{
    auto drawn = std::make_unique<Drawn>();
    drawn->canvas.SelectBitmap(&drawn->bitmap);
    diagram.canvas = &drawn->canvas;
    diagram.drawingArea = WRect{0, 0, 600, 400};
    if (diagram.measurement->IsInvertedPlotKind(diagram.kind)) diagram.PlotDiagramInverted();
    else diagram.PlotDiagram();
    diagram.canvas = nullptr;
    return drawn;
}

Diagram DiagramOf(Meres& m, MeasurementKind kind)
{
    return Diagram(&m, m.KindFrequencyBlock(kind), kind);
}

TEST(DiagramScales, StepsAndOutwardRounding)
{
    const struct {
        double yMin, yMax, xStart, xEnd;
        int yStep;
        double roundedYMin, roundedYMax;
        int yDivisions;
        int xStep;
        double roundedXStart, roundedXEnd;
        int xDivisions;
    } cases[] = {
        // values, rounded outwards to the step whatever their signs
        {-3.5, 7.2, 0.3, 38.5, 1, -4, 8, 12, 5, 0, 40, 8},
        {0, 5000, 1, 10, 500, 0, 5000, 10, 1, 1, 10, 9},
        {0, 10000, 1, 10, 500, 0, 10000, 20, 1, 1, 10, 9},  // no step qualifies: the last one
        {0, 50, 1, 10, 5, 0, 50, 10, 1, 1, 10, 9},          // bounds already on the step stay
        {-25.5, -3.5, 0, 200, 2, -26, -2, 12, 20, 0, 200, 10},
        {-5, 0, 0, 3000, 1, -5, 0, 5, 200, 0, 3000, 15},
        {12.3, 12.3, 5.0, 5.0, 1, 12, 13, 1, 1, 5, 5, 0},   // one value; start equal to end
        {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
        {0.4, 99.9, 0.1, 6553.5, 10, 0, 100, 10, 500, 0, 7000, 14},
        {-0.5, 0.5, 0, 16, 1, -1, 1, 2, 2, 0, 16, 8},
    };
    Meres m;
    FrequencyBlock block;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.yMin) + ".." + std::to_string(c.yMax) + ", " + std::to_string(c.xStart) +
                     ".." + std::to_string(c.xEnd));
        Diagram d(&m, &block, Kind::LineNoise);
        d.yMin = c.yMin;
        d.yMax = c.yMax;
        d.xStart = c.xStart;
        d.xEnd = c.xEnd;
        d.ComputeDiagramScales();
        EXPECT_EQ(d.yStep, c.yStep);
        EXPECT_EQ(d.yMin, c.roundedYMin);
        EXPECT_EQ(d.yMax, c.roundedYMax);
        EXPECT_EQ(d.yDivisions, c.yDivisions);
        EXPECT_EQ(d.xStep, c.xStep);
        EXPECT_EQ(d.xStart, c.roundedXStart);
        EXPECT_EQ(d.xEnd, c.roundedXEnd);
        EXPECT_EQ(d.xDivisions, c.xDivisions);
    }
}

// Rising points of an upright kind: 40 px plus 48 px per kHz across, and
// 280/11 px per value unit up from -4 at the axis.
TEST(DiagramPixels, UprightPlotAreaGridAxesArrowsAndCurve)
{
    auto m = FaultFinding(Kind::LineNoise, 0, 100, -12, Rising());
    Diagram d = DiagramOf(*m, Kind::LineNoise);
    auto drawn = Draw(d);
    EXPECT_EQ(d.origin, (WPoint{40, 360}));
    EXPECT_EQ(d.farCorner, (WPoint{560, 40}));
    EXPECT_EQ(d.plotArea.x, 40);
    EXPECT_EQ(d.plotArea.y, 80);
    EXPECT_EQ(d.plotArea.width, 480);
    EXPECT_EQ(d.plotArea.height, 280);
    EXPECT_EQ(d.xDivisions, 10);
    EXPECT_EQ(d.yDivisions, 11);

    // Axes run from the origin to the far corner, past the plot area.
    for (const WPoint p : {WPoint{40, 360}, WPoint{300, 360}, WPoint{540, 360}, WPoint{40, 200}, WPoint{40, 60}})
        EXPECT_EQ(drawn->At(p.x, p.y), WBlack) << p.x << "," << p.y;
    // Arrow heads: tips at the far ends, filled behind them, nothing beyond.
    for (const WPoint p : {WPoint{560, 360}, WPoint{553, 359}, WPoint{551, 364}, WPoint{40, 40}, WPoint{38, 47}})
        EXPECT_EQ(drawn->At(p.x, p.y), WBlack) << p.x << "," << p.y;
    EXPECT_EQ(drawn->At(561, 360), WWhite);
    EXPECT_EQ(drawn->At(40, 39), WWhite);
    EXPECT_EQ(drawn->At(550, 353), WWhite);

    // Plot area and grid: vertical lines every 48 px, horizontal every 280/11.
    EXPECT_EQ(drawn->At(60, 100), Cream);
    EXPECT_EQ(drawn->At(500, 300), Cream);
    EXPECT_EQ(drawn->At(88, 200), Grid);
    EXPECT_EQ(drawn->At(472, 120), Grid);
    EXPECT_EQ(drawn->At(300, 181), Grid);
    EXPECT_EQ(drawn->At(200, 80), Grid);  // the top grid line is the plot area's top row
    EXPECT_EQ(drawn->At(300, 79), WWhite);
    // White outside the plot area and its texts.
    for (const WPoint p : {WPoint{550, 200}, WPoint{590, 250}, WPoint{300, 60}, WPoint{10, 200}})
        EXPECT_EQ(drawn->At(p.x, p.y), WWhite) << p.x << "," << p.y;

    // The curve at the computed points.
    for (const WPoint p : {WPoint{40, 348}, WPoint{160, 284}, WPoint{390, 162}, WPoint{520, 93}})
        EXPECT_EQ(drawn->At(p.x, p.y), Red) << p.x << "," << p.y;

    // Inside the plot area only its own colours: nothing blended.
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 81; y < 360; ++y)
        for (int x = 41; x < 520; ++x) {
            const WColor c = drawn->At(x, y);
            colours.insert({c.red, c.green, c.blue});
        }
    EXPECT_EQ(colours, (std::set<std::tuple<int, int, int>>{{255, 255, 223}, {170, 170, 255}, {255, 0, 0}}));
}

TEST(DiagramPixels, InvertedKindsDrawTheSmallestValueAtTheTop)
{
    for (const MeasurementKind kind :
         {Kind::InsertionLoss, Kind::FarEndCrosstalk, Kind::NearEndCrosstalk, Kind::ReturnLoss}) {
        SCOPED_TRACE(kind);
        auto m = FaultFinding(kind, 0, 100, -12, Rising());
        Diagram d = DiagramOf(*m, kind);
        auto drawn = Draw(d);
        for (const WPoint p : {WPoint{40, 92}, WPoint{160, 156}, WPoint{390, 278}, WPoint{520, 347}})
            EXPECT_EQ(drawn->At(p.x, p.y), Red) << p.x << "," << p.y;
        EXPECT_EQ(drawn->At(40, 348), WBlack);  // the upright curve's start is only the axis here
    }
    // Every other frequency kind is upright.
    for (const MeasurementKind kind :
         {Kind::LineNoise, Kind::LineImpedance, Kind::SignalToNoise, Kind::SignalToNoiseAndCrosstalk}) {
        auto m = FaultFinding(kind, 0, 100, -12, Rising());
        Diagram d = DiagramOf(*m, kind);
        EXPECT_EQ(Draw(d)->At(520, 93), Red) << kind;
    }
}

std::vector<std::string> TextsFrom(const std::vector<RecordingCanvas::Text>& texts, std::size_t first,
                                   std::size_t count)
{
    std::vector<std::string> result;
    for (std::size_t i = first; i < first + count && i < texts.size(); ++i) result.push_back(texts[i].text);
    return result;
}

TEST(DiagramLabels, ScaleLabelsCountUpOrDownFromTheAxis)
{
    const std::vector<std::string> across = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    const std::vector<std::string> up = {"-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7"};
    const std::vector<std::string> down = {"7", "6", "5", "4", "3", "2", "1", "0", "-1", "-2", "-3", "-4"};
    for (const MeasurementKind kind : {Kind::LineNoise, Kind::ReturnLoss}) {
        auto m = FaultFinding(kind, 0, 100, -12, Rising());
        Diagram d = DiagramOf(*m, kind);
        auto drawn = Draw(d);
        const auto& texts = drawn->canvas.texts;
        ASSERT_GE(texts.size(), 23u);
        EXPECT_EQ(TextsFrom(texts, 0, 11), across);
        EXPECT_EQ(TextsFrom(texts, 11, 12), kind == Kind::ReturnLoss ? down : up);
        // Frequency labels centred under their grid line, value labels
        // centred on theirs with the right edge 5 px left of the axis.
        const WRect five = texts[5].box;
        EXPECT_EQ(five.top, 370);
        EXPECT_NEAR((five.left + five.right) / 2.0, 280, 1.0);
        const WRect bottom = texts[11].box;
        EXPECT_EQ(bottom.right, 35);
        EXPECT_NEAR((bottom.top + bottom.bottom) / 2.0, 360, 1.0);
        for (std::size_t i = 0; i < 23; ++i) {
            EXPECT_FALSE(texts[i].bold);
            EXPECT_EQ(texts[i].size, 10);
        }
    }
}

struct LabelCase {
    MeasurementKind kind;
    std::int16_t summary;                // tenths as sent
    std::vector<std::int16_t> points;    // from 0.3 kHz in steps of 0.1
    std::uint16_t resistor;
    std::string memo;
    std::vector<std::string> column;     // the right-hand column after the range line
    std::string shownMemo;
};

TEST(DiagramLabels, TheElevenTextsWithTheirPlacesAndFonts)
{
    const std::string fortyNine(49, 'x');
    const std::string fifty = std::string(48, 'x') + "éő";  // characters, not bytes
    const std::string eighty(80, 'y');
    const LabelCase cases[] = {
        {Kind::FarEndCrosstalk, 123, {50, 20, 20, 90}, 5, fortyNine,
         {"Minimum érték : 12.3 [dB]", "0.4 [kHz]", "RG: 150 [Ohm]"}, fortyNine},
        {Kind::InsertionLoss, 77, {10, 40, 40, 20}, 1, fifty,
         {"Maximum érték : 7.7 [dB]", "0.4 [kHz]", "RG: 75 [Ohm]"}, fifty + "..."},
        {Kind::InsertionLoss, 77, {10, 20, 40, 20}, 7, "", {"Maximum érték : 7.7 [dB]", "0.5 [kHz]", "RG:  - "}, ""},
        {Kind::LineNoise, -512, {1, 2, 3, 4}, 6, eighty, {"Integrált zaj : -51.2 [dBm]", "RG: 600 [Ohm]"},
         std::string(50, 'y') + "..."},
        {Kind::LineImpedance, 1200, {1, 2, 3, 4}, 2, "R&D", {"Átlag érték : 1200.0 [Ohm]", "RG: 100 [Ohm]"}, "R&D"},
        {Kind::SignalToNoise, 300, {5, 5, 5, 5}, 3, "", {"Minimum érték : 30.0 [dB]", "0.3 [kHz]", "RG: 120 [Ohm]"},
         ""},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.column.front());
        // Kind 8 sends whole ohms; the others tenths.
        const auto end = static_cast<std::uint16_t>(3 + c.points.size() - 1);
        auto m = FaultFinding(c.kind, 3, end, c.summary, c.points, c.resistor);
        m->memo = c.memo;
        Diagram d = DiagramOf(*m, c.kind);
        auto drawn = Draw(d);
        const auto& texts = drawn->canvas.texts;
        const std::size_t grid = static_cast<std::size_t>(d.xDivisions + 1 + d.yDivisions + 1);
        ASSERT_EQ(texts.size(), grid + 6 + c.column.size() + 1);
        const auto label = [&](std::size_t i) { return texts[grid + i]; };

        EXPECT_EQ(label(0).text, KindName(c.kind).Std());
        EXPECT_EQ(label(0).box.left, 52);
        EXPECT_EQ(label(0).box.top, 40);
        EXPECT_TRUE(label(0).bold);
        EXPECT_EQ(label(1).text, "1998.11.30. 09:45");  // this measurement's own time
        EXPECT_EQ(label(1).box.left, 52);
        EXPECT_EQ(label(1).box.top, 0);
        EXPECT_FALSE(label(1).bold);
        EXPECT_EQ(label(2).text, UnitSuffix(c.kind).Std());
        EXPECT_EQ(label(2).box.left, 0);
        EXPECT_EQ(label(2).box.top, 40);
        EXPECT_TRUE(label(2).bold);
        EXPECT_EQ(label(3).text, "freq.");
        EXPECT_EQ(label(3).box.left, 540);
        EXPECT_EQ(label(3).box.top, 331);  // trunc(360 x 0.92)
        EXPECT_TRUE(label(3).bold);
        EXPECT_EQ(label(4).text, "[kHz]");
        EXPECT_EQ(label(4).box.left, 540);
        EXPECT_EQ(label(4).box.top, 370);
        EXPECT_TRUE(label(4).bold);

        // The right-hand column: right edges at 590, each line below the last.
        std::vector<std::string> column;
        int top = 8;
        for (std::size_t i = 5; i < 6 + c.column.size(); ++i) {
            EXPECT_EQ(label(i).box.right, 590) << label(i).text;
            EXPECT_EQ(label(i).box.top, top) << label(i).text;
            EXPECT_FALSE(label(i).bold);
            top = label(i).box.bottom;
            if (i > 5) column.push_back(label(i).text);
        }
        EXPECT_EQ(label(5).text,
                  WString::Format("Mérési tartomány: 0.3-%.1f [kHz]", m->KindFrequencyBlock(c.kind)->end).Std());
        EXPECT_EQ(column, c.column);

        const auto memo = label(6 + c.column.size());
        EXPECT_EQ(memo.text, c.shownMemo);
        EXPECT_EQ(memo.box.left, 48);
        EXPECT_EQ(memo.box.top, 56);
        for (const auto& text : texts) EXPECT_EQ(text.size, 10) << text.text;
    }
}

TEST(DiagramLabels, TextBoxesMoveByTheirFlags)
{
    auto m = FaultFinding(Kind::LineNoise, 0, 100, -12, Rising());
    Diagram d = DiagramOf(*m, Kind::LineNoise);
    Drawn drawn;
    drawn.canvas.SelectBitmap(&drawn.bitmap);
    d.canvas = &drawn.canvas;
    drawn.canvas.SetFont(WFont("10.Times new roman"));
    const WSize size = drawn.canvas.TextExtent("Minta");
    const int w = size.cx, h = size.cy;
    const struct {
        std::uint8_t flags;
        WRect box;
    } cases[] = {
        {0, {100, 50, 100 + w, 50 + h}},
        {1, {static_cast<int>(100 - w * 0.5), 50, static_cast<int>(100 + w - w * 0.5), 50 + h}},
        {2, {100, static_cast<int>(50 - h * 0.5), 100 + w, static_cast<int>(50 + h - h * 0.5)}},
        {4, {100 - w, 50, 100, 50 + h}},
        {6, {100 - w, static_cast<int>(50 - h * 0.5), 100, static_cast<int>(50 + h - h * 0.5)}},
        {5, {static_cast<int>(100 - w * 0.5) - w, 50, static_cast<int>(100 + w - w * 0.5) - w, 50 + h}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.DrawDiagramText("Minta", WPoint{100, 50}, c.flags, "10.Times new roman", false), c.box)
            << int(c.flags);
        EXPECT_EQ(drawn.canvas.texts.back().box, c.box) << int(c.flags);
    }
    // The canvas gets its font back.
    EXPECT_EQ(drawn.canvas.Font().Description().pointSize, 10);
    d.canvas = nullptr;
}

TEST(DiagramLabels, WhilePrintingEveryTextIsThirtyPointKeepingItsWeight)
{
    auto m = FaultFinding(Kind::FarEndCrosstalk, 3, 6, 123, {50, 20, 20, 90});
    Diagram d = DiagramOf(*m, Kind::FarEndCrosstalk);
    DiagramPrinting = 1;
    auto drawn = Draw(d);
    DiagramPrinting = 0;
    std::set<std::pair<int, bool>> fonts;
    for (const auto& text : drawn->canvas.texts) fonts.insert({text.size, text.bold});
    EXPECT_EQ(fonts, (std::set<std::pair<int, bool>>{{30, false}, {30, true}}));
}

// Blocks that divide by zero or read past their points if handled naively:
// each draws completely, under the sanitizers.
TEST(DiagramDegenerate, BlocksAndAreasThatWouldDivideByZeroDrawWithoutFault)
{
    const struct {
        const char* name;
        std::uint16_t start, end;
        std::vector<std::int16_t> points;
    } cases[] = {
        {"one point", 50, 50, {17}},
        {"all points equal", 10, 20, std::vector<std::int16_t>(11, 0)},
        {"all equal, not whole", 10, 20, std::vector<std::int16_t>(11, 55)},
        {"start equal to end, whole kHz", 100, 100, {-20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = FaultFinding(Kind::LineNoise, c.start, c.end, 0, c.points);
        Diagram d = DiagramOf(*m, Kind::LineNoise);
        auto drawn = Draw(d);
        EXPECT_GE(d.xDivisions, 1);
        EXPECT_GE(d.yDivisions, 1);
        EXPECT_EQ(drawn->At(560, 360), WBlack);
        EXPECT_EQ(drawn->At(40, 40), WBlack);
        EXPECT_EQ(drawn->At(60, 100), Cream);
    }

    // No points at all: grid, axes and labels, no curve.
    auto m = FaultFinding(Kind::LineNoise, 10, 20, 0, std::vector<std::int16_t>(11, 3));
    FrequencyBlock* block = m->KindFrequencyBlock(Kind::LineNoise);
    block->count = 0;
    block->points.clear();
    Diagram empty = DiagramOf(*m, Kind::LineNoise);
    auto drawn = Draw(empty);
    EXPECT_EQ(drawn->At(40, 360), WBlack);
    EXPECT_EQ(drawn->At(300, 200).red, 255);  // cream or grid, no curve
    for (int y = 81; y < 360; ++y)
        for (int x = 41; x < 520; ++x) ASSERT_FALSE(drawn->At(x, y) == Red) << x << "," << y;
    // A count larger than the points held reads only those held.
    block->count = 500;
    block->points = {1.0, 2.0};
    Diagram overcounted = DiagramOf(*m, Kind::LineNoise);
    Draw(overcounted);

    // An area too small for its margins: only the background.
    for (const WRect area : {WRect{0, 0, 100, 100}, WRect{0, 0, 120, 400}, WRect{0, 0, 0, 0}}) {
        auto small = FaultFinding(Kind::LineNoise, 0, 100, -12, Rising());
        Diagram d = DiagramOf(*small, Kind::LineNoise);
        Drawn target;
        target.canvas.SelectBitmap(&target.bitmap);
        target.canvas.FillRect(WRect{0, 0, 600, 400}, WBrush{Red});
        d.canvas = &target.canvas;
        d.drawingArea = area;
        EXPECT_TRUE(d.PlotDiagram());
        d.canvas = nullptr;
        EXPECT_TRUE(target.canvas.texts.empty());
        if (area.Width() > 0) {
            EXPECT_EQ(target.At(area.right - 1, area.bottom - 1), WWhite);
        }
        EXPECT_EQ(target.At(599, 399), Red);
    }
}

TEST(DiagramPrintBand, EightyTwoPercentOfTheWidthInFourToThree)
{
    const struct {
        int width, height;
        DiagramPrintLayout layout;
    } cases[] = {
        // A4 portrait at 300 units an inch: exactly the band of the width.
        {2480, 3508, {{223, 167, 2256, 1692}, 124}},
        {3000, 3300, {{270, 202, 2730, 2047}, 150}},
        // A4 landscape: the band whose 4 : 3 frame fits the sheet's height, centred.
        {3508, 2480, {{101 + 297, 223, 101 + 3008, 2255}, 165}},
        // A square sheet is no landscape one.
        {2000, 2000, {{180, 135, 1820, 1365}, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const DiagramPrintLayout layout = DiagramPrintBand(c.width, c.height);
        EXPECT_EQ(layout.area, c.layout.area);
        EXPECT_EQ(layout.margin, c.layout.margin);
        EXPECT_LE(layout.area.bottom, c.height);
        EXPECT_LE(layout.area.right, c.width);
    }
}

}  // namespace
