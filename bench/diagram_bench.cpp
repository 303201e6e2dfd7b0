// Repainting the largest diagram (656 points) at 1920 x 1080 as the window
// does it: a new back buffer, the whole plot, one block copy to the screen.
// Against the least any repaint of that curve costs: filling the same
// buffer, drawing a bare polyline of the same points and one copy. Reports
// the time per repaint and the ratio of the medians of the two, taken in
// turns (goal: 2.2 at most).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/AlternatedRuns.h"
#include "diagram/Diagram.h"
#include "measurement/Meres.h"
#include "platform/WBitmap.h"
#include "platform/WToolkit.h"
#include "support/TransferBuilder.h"

namespace {

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
// 3.5 kHz to 6553.5 kHz in 10 kHz steps: the most points a block holds.
constexpr std::uint16_t FirstFrequency = 35;
constexpr std::uint16_t LastFrequency = 65535;
constexpr double RatioGoal = 2.2;
constexpr int Runs = 31;

// Insertion loss falling and rippling over the range, in tenths of a dB.
std::unique_ptr<Meres> LargestMeasurement()
{
    std::vector<std::int16_t> points;
    const int count = FrequencyPointCount(FirstFrequency, LastFrequency);
    for (int i = 0; i < count; ++i)
        points.push_back(static_cast<std::int16_t>(20 + i * 3 + 40 * std::sin(i * 0.21)));
    TransferHeader h;
    h.kinds = Kind::InsertionLoss;
    const Bytes transfer = TransferBuilder(h).Frequency(-400, FirstFrequency, LastFrequency, 250, points).Build();
    auto m = std::make_unique<Meres>();
    m->raw = transfer;
    m->rawCount = static_cast<int>(transfer.size());
    if (!m->DecodeTransfer()) return nullptr;
    m->memo = "Szekrény 12, 3. pár - a leghosszabb mérés";
    return m;
}

// The window's surface: what the repaint copies its buffer to.
struct Screen {
    Screen() { canvas.SelectBitmap(&pixels); }
    WScreenCanvas ratio;  // 1, as a plain desktop screen
    WBitmap pixels{ratio, ScreenWidth, ScreenHeight};
    WMemoryCanvas canvas{ratio};
};

const WRect WholeScreen{0, 0, ScreenWidth, ScreenHeight};

// The window's repaint: back buffer (which the plot fills whole), plot, one copy.
void Repaint(Diagram& diagram, Screen& screen)
{
    WMemoryCanvas memory(screen.ratio);
    diagram.backBuffer =
        std::make_unique<WBitmap>(screen.ratio, ScreenWidth, ScreenHeight, WBitmapStart::FilledByDrawer);
    memory.SelectBitmap(diagram.backBuffer.get());
    diagram.canvas = &memory;
    diagram.drawingArea = WholeScreen;
    diagram.PlotDiagramInverted();
    screen.canvas.CopyFrom(memory, WholeScreen);
    screen.canvas.Flush();
    diagram.canvas = nullptr;
}

// The least a repaint of the curve costs: the same buffer filled, the bare
// polyline of the same points, one copy.
void BareRepaint(const std::vector<WPoint>& curve, Screen& screen)
{
    WMemoryCanvas memory(screen.ratio);
    WBitmap buffer(screen.ratio, ScreenWidth, ScreenHeight);
    memory.SelectBitmap(&buffer);
    memory.FillRect(WholeScreen);
    memory.SetPen(WPen{WRgb(255, 0, 0), 1});
    memory.Polyline(curve);
    screen.canvas.CopyFrom(memory, WholeScreen);
    screen.canvas.Flush();
}

// The curve's points as the diagram places them on the whole screen.
std::vector<WPoint> CurveOf(const Diagram& d)
{
    std::vector<WPoint> curve;
    for (std::size_t i = 0; i < d.block->points.size(); ++i)
        curve.push_back(WPoint{static_cast<int>((i * d.block->step + (d.block->start - d.xStart)) * d.xScale + d.origin.x),
                               d.farCorner.y + d.margin +
                                   static_cast<int>(d.yScale * std::fabs(d.block->points[i] - d.yMin))});
    return curve;
}

void RepaintLargestDiagram(benchmark::State& state)
{
    const std::unique_ptr<Meres> m = LargestMeasurement();
    if (!m) {
        state.SkipWithError("the sample does not decode");
        return;
    }
    Diagram diagram(m.get(), m->KindFrequencyBlock(Kind::InsertionLoss), Kind::InsertionLoss);
    Screen screen;
    for (auto _ : state) Repaint(diagram, screen);
    const std::vector<WPoint> curve = CurveOf(diagram);
    const AlternatedMedians turns =
        AlternateRuns(Runs, [&] { Repaint(diagram, screen); }, [&] { BareRepaint(curve, screen); });
    state.counters["points"] = static_cast<double>(curve.size());
    state.counters["repaint_ms"] = turns.a * 1000;
    state.counters["bare_ms"] = turns.b * 1000;
    state.counters["ratio_to_bare"] = turns.ratio;
    state.counters["runs"] = turns.runs;
    state.counters["ratio_goal_met"] = turns.ratio <= RatioGoal ? 1 : 0;
}

void BareRepaintOfTheSameCurve(benchmark::State& state)
{
    const std::unique_ptr<Meres> m = LargestMeasurement();
    Diagram diagram(m.get(), m->KindFrequencyBlock(Kind::InsertionLoss), Kind::InsertionLoss);
    Screen screen;
    Repaint(diagram, screen);
    const std::vector<WPoint> curve = CurveOf(diagram);
    for (auto _ : state) BareRepaint(curve, screen);
}

BENCHMARK(RepaintLargestDiagram)->Unit(benchmark::kMillisecond);
BENCHMARK(BareRepaintOfTheSameCurve)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    WToolkitScope toolkit(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
