// The drawing of a diagram on its target canvas: scales, grid, axes, curve
// and texts. Every coordinate is a pixel of the target canvas.
#include <array>
#include <cmath>
#include <vector>

#include "diagram/Diagram.h"
#include "diagram/DiagramTruncation.h"
#include "measurement/FrequencySummary.h"
#include "measurement/Meres.h"

namespace {

// Candidate grid steps, tried smallest first; ChooseStep takes the first that yields no more than
// MostXDivisions or MostYDivisions divisions.
constexpr std::array<int, 12> XSteps = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};
constexpr std::array<int, 9> YSteps = {1, 2, 5, 10, 20, 50, 100, 200, 500};
constexpr int MostXDivisions = 15;
constexpr int MostYDivisions = 12;

constexpr WBrush PlotAreaBrush{WRgb(255, 255, 223)};
constexpr WPen GridPen{WRgb(170, 170, 255), 1};
constexpr WPen CurvePen{WRgb(255, 0, 0), 1};
constexpr int ArrowLength = 10;
constexpr int ArrowHalfWidth = 5;

constexpr const char* TextFont = "10.Times new roman";
constexpr const char* PrintedTextFont = "30.Times new roman";
constexpr std::size_t MemoShown = 50;  // characters

namespace Align {
// Flags of DrawDiagramText; they combine, and each shifts the text box from its top-left placement
// at the given point.
enum : std::uint8_t { CentreX = 1, CentreY = 2, RightEdge = 4 };
}

// The first step of the table whose division count stays within most; the
// last step when none does.
template <std::size_t N>
int ChooseStep(const std::array<int, N>& steps, double range, int most, int& divisions)
{
    // Divisions are the range over the step, truncated. For a range of 3400, steps 1 to 200 give
    // 3400 down to 17 divisions, all over 15, so 500 is chosen with 6. The last step is returned
    // even when its count still exceeds most.
    for (const int step : steps) {
        divisions = TruncateToInt(range / step);
        if (divisions <= most) return step;
    }
    return steps.back();
}

// The first count characters of a UTF-8 text.
WString FirstCharacters(const WString& text, std::size_t count, bool& cut)
{
    const std::string& bytes = text.Std();
    std::size_t characters = 0;
    // Characters are counted by their lead bytes, skipping UTF-8 continuation bytes. On reaching
    // the lead byte after count characters, the bytes before it are returned, so no character is
    // split.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (characters == count) {
            cut = true;
            return WString(bytes.substr(0, i));
        }
        ++characters;
    }
    cut = characters >= count;
    return text;
}

}  // namespace

bool Diagram::IsInverted() const
{
    return measurement && measurement->IsInvertedPlotKind(kind);
}

bool Diagram::PlotDiagram()
{
    return Plot(false);
}

bool Diagram::PlotDiagramInverted()
{
    return Plot(true);
}

bool Diagram::Plot(bool inverted)
{
    // Without a target canvas nothing is drawn and the plot still reports success.
    if (!canvas) return true;
    canvas->FillRect(drawingArea);
    const int m = margin;
    // The axes meet a margin in from the bottom-left corner of the drawing area and end a margin
    // in from its top-right.
    origin = WPoint{drawingArea.left + m, drawingArea.bottom - m};
    farCorner = WPoint{drawingArea.right - m, drawingArea.top + m};
    // An area too small for its margins shows only its background.
    if (PlotWidth() <= 0 || PlotHeight() <= 0 || !block || !measurement || !measurement->header) return true;

    // yMin and yMax start as the extremes of the held points, or both 0 when there are none;
    // ComputeDiagramScales then widens them to whole steps.
    const std::size_t n = HeldPointCount(*block);
    yMin = yMax = n > 0 ? block->points[0] : 0.0;
    for (std::size_t i = 1; i < n; ++i) {
        if (block->points[i] < yMin) yMin = block->points[i];
        if (block->points[i] > yMax) yMax = block->points[i];
    }
    xStart = block->start;
    xEnd = block->end;
    ComputeDiagramScales();
    // A range that rounds to no division gets one step, so the scales below
    // never divide by zero.
    if (xDivisions <= 0) {
        xEnd = xStart + xStep;
        xDivisions = 1;
    }
    if (yDivisions <= 0) {
        yMax = yMin + yStep;
        yDivisions = 1;
    }
    DrawDiagramGrid();

    xScale = PlotWidth() / (xEnd - xStart);
    yScale = PlotHeight() / std::fabs(yMax - yMin);
    std::vector<WPoint> curve;
    curve.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A point's frequency is the block's start plus i steps. xStart may have been rounded
        // below the block's start, and the difference shifts the curve right: with start 25,
        // xStart 0 and step 10, point 2 sits at 45 along the axis.
        const int x = TruncateToInt((static_cast<double>(i) * block->step + (block->start - xStart)) * xScale + origin.x);
        const int rise = TruncateToInt(yScale * std::fabs(block->points[i] - yMin));
        // Normal curves rise from the x-axis. Inverted ones hang from the top of the plot area, a
        // margin below farCorner, so yMin sits at the top.
        curve.push_back(WPoint{x, inverted ? farCorner.y + m + rise : origin.y - rise});
    }
    canvas->SetPen(CurvePen);
    canvas->Polyline(curve);

    DrawDiagramLabels();
    return true;
}

void Diagram::ComputeDiagramScales()
{
    // The x range is widened outward to whole steps. Start 25 and end 3425 give step 500, xStart
    // 0, and xEnd 3500 (3425/500 = 6.85 is rounded up to 7), so there are 7 divisions.
    const int s = ChooseStep(XSteps, xEnd - xStart, MostXDivisions, xDivisions);
    xStep = s;
    xStart = s * (TruncateToInt(xStart) / s);
    const int xq = TruncateToInt(xEnd) / s;
    if (xEnd / s != xq) xEnd = (xq + 1.0) * s;
    xDivisions = TruncateToInt((xEnd - xStart) / s);

    const int t = ChooseStep(YSteps, std::fabs(yMax - yMin), MostYDivisions, yDivisions);
    yStep = t;
    // Each y end moves away from zero only when it is not already a multiple of the step. For yMin
    // -3.7 and yMax 12.2, the range 15.9 gives step 2; yMin becomes -4, yMax becomes 14, and there
    // are 9 divisions.
    if (yMin >= 0) {
        yMin = t * (TruncateToInt(yMin) / t);
    } else {
        const int q = TruncateToInt(yMin) / t;
        if (yMin / t != q) yMin = (q - 1.0) * t;
    }
    if (yMax >= 0) {
        const int q = TruncateToInt(yMax) / t;
        if (yMax / t != q) yMax = (q + 1.0) * t;
    } else {
        yMax = t * (TruncateToInt(yMax) / t);
    }
    yDivisions = TruncateToInt(std::fabs(yMax - yMin) / t);
}

void Diagram::DrawDiagramGrid()
{
    const int m = margin;
    const int w = PlotWidth();
    const int h = PlotHeight();
    // The plot area runs up from the x-axis to a margin below farCorner, and right from the y-axis
    // to a margin short of the x-axis's end, which leaves room for the arrowheads.
    plotArea = {origin.x, farCorner.y + m, w, h};
    canvas->FillRect(WRect{plotArea.x, plotArea.y, plotArea.x + w, plotArea.y + h}, PlotAreaBrush);

    canvas->SetPen(GridPen);
    xSpacing = static_cast<double>(w) / xDivisions;
    ySpacing = static_cast<double>(h) / yDivisions;
    for (int i = 0; i <= xDivisions; ++i) {
        const int x = TruncateToInt(i * xSpacing + origin.x);
        canvas->MoveTo(WPoint{x, plotArea.y});
        canvas->LineTo(WPoint{x, origin.y});
        const long label = TruncateToInt(i * static_cast<double>(xStep) + xStart);
        DrawDiagramText(WString::Format("%ld", label), WPoint{x, origin.y + 10}, Align::CentreX, TextFont, false);
    }
    const bool inverted = IsInverted();
    for (int i = 0; i <= yDivisions; ++i) {
        const int y = TruncateToInt(origin.y - i * ySpacing);
        canvas->MoveTo(WPoint{origin.x, y});
        canvas->LineTo(WPoint{origin.x + w, y});
        // For a kind the measurement calls inverted, the bottom line reads yMax and the labels
        // count down to yMin at the top.
        const long label = TruncateToInt(inverted ? yMax - i * static_cast<double>(yStep)
                                                  : yMin + i * static_cast<double>(yStep));
        DrawDiagramText(WString::Format("%ld", label), WPoint{origin.x - 5, y}, Align::CentreY | Align::RightEdge,
                        TextFont, false);
    }

    canvas->SetPen(WPen::StockBlack());
    canvas->MoveTo(origin);
    canvas->LineTo(WPoint{farCorner.x, origin.y});
    canvas->MoveTo(origin);
    canvas->LineTo(WPoint{origin.x, farCorner.y});

    canvas->SetBrush(WBrush::StockBlack());
    // Filled black arrowheads go at the ends of the x axis and then the y axis; afterwards the
    // brush is set back to white.
    canvas->Polygon({{farCorner.x - ArrowLength, origin.y - ArrowHalfWidth},
                     {farCorner.x, origin.y},
                     {farCorner.x - ArrowLength, origin.y + ArrowHalfWidth}});
    canvas->Polygon({{origin.x, farCorner.y},
                     {origin.x - ArrowHalfWidth, farCorner.y + ArrowLength},
                     {origin.x + ArrowHalfWidth, farCorner.y + ArrowLength}});
    canvas->SetBrush(WBrush::StockWhite());
}

void Diagram::DrawDiagramLabels()
{
    const WRect& area = drawingArea;
    DrawDiagramText(KindName(kind), WPoint{origin.x + 12, area.top + 40}, 0, TextFont, true);
    // The time of this diagram's own measurement, whichever the main window shows.
    DrawDiagramText(measurement->MeasurementDateText(), WPoint{origin.x + 12, area.top}, 0, TextFont, false);
    DrawDiagramText(UnitSuffix(kind), WPoint{area.left, area.top + 40}, 0, TextFont, true);
    DrawDiagramText("freq.", WPoint{farCorner.x - 20, TruncateToInt(origin.y * 0.92)}, 0, TextFont, true);
    DrawDiagramText("[kHz]", WPoint{farCorner.x - 20, origin.y + 10}, 0, TextFont, true);

    // The right-hand column, each line below the one before.
    const int right = area.right - 10;
    WRect box = DrawDiagramText(WString::Format("Mérési tartomány: %.1f-%.1f [kHz]", block->start, block->end),
                                WPoint{right, area.top + 8}, Align::RightEdge, TextFont, false);
    const WString label = KindSummaryLabel(kind);
    box = DrawDiagramText(
        WString::Format("%s: %.1f%s", label.c_str(), block->summary, UnitSuffix(kind).c_str()),
        WPoint{right, box.bottom}, Align::RightEdge, TextFont, false);
    // A minimum or maximum summary is followed by the frequency where that value first occurs.
    if (label == MinimumLabel)
        box = DrawDiagramText(WString::Format("%.1f [kHz]", FirstMinimumFrequency(*block)), WPoint{right, box.bottom},
                              Align::RightEdge, TextFont, false);
    if (label == MaximumLabel)
        box = DrawDiagramText(WString::Format("%.1f [kHz]", FirstMaximumFrequency(*block)), WPoint{right, box.bottom},
                              Align::RightEdge, TextFont, false);
    DrawDiagramText("RG: " + TerminatingResistanceText(measurement->header->terminatingResistance),
                    WPoint{right, box.bottom}, Align::RightEdge, TextFont, false);

    bool cut = false;
    WString memo = FirstCharacters(measurement->memo, MemoShown, cut);
    if (cut) memo += "...";
    DrawDiagramText(memo, WPoint{origin.x + 8, farCorner.y + 16}, 0, TextFont, false);
}

WRect Diagram::DrawDiagramText(const WString& text, WPoint point, std::uint8_t flags, const WString& fontDescription,
                               bool bold)
{
    // Without a canvas the text is not drawn and its box is empty at point.
    if (!canvas) return WRect{point.x, point.y, point.x, point.y};
    // While printing, every text uses the printer font whatever description is passed; the bold
    // flag still applies.
    WFont font(DiagramPrinting == 1 ? WString(PrintedTextFont) : fontDescription);
    font.SetBold(bold);
    const WFont previous = canvas->Font();
    canvas->SetFont(font);
    const WSize size = canvas->TextExtent(text);
    // The box is shifted by the flags. CentreX moves it left by half its width, CentreY up by half
    // its height, and RightEdge left by its whole width. A 60 by 14 text at (100, 50) with CentreY
    // and RightEdge spans (40, 43) to (100, 57).
    WRect box{point.x, point.y, point.x + size.cx, point.y + size.cy};
    if (flags & Align::CentreX) {
        box.left = TruncateToInt(box.left - size.cx * 0.5);
        box.right = TruncateToInt(box.right - size.cx * 0.5);
    }
    if (flags & Align::CentreY) {
        box.top = TruncateToInt(box.top - size.cy * 0.5);
        box.bottom = TruncateToInt(box.bottom - size.cy * 0.5);
    }
    if (flags & Align::RightEdge) {
        box.left -= size.cx;
        box.right -= size.cx;
    }
    canvas->DrawTextLines(box, text);
    canvas->SetFont(previous);
    return box;
}
