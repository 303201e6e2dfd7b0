// Opening and closing the standard editor's window over and over: the 50th
// cycle against the 2nd, in time and in resident memory. A page, a control or
// a handler left behind by a closing makes every later cycle slower and the
// process bigger. Goals: time_50_vs_2 at most 1.2, memory_50_vs_2 at most 1.1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/ProgramPaths.h"
#include "editor/Standard.h"
#include "platform/EventDispatch.h"
#include "platform/WExeApplication.h"
#include "platform/WToolkit.h"

namespace {

constexpr int Cycles = 50;

// The process's resident memory now, MB.
double ResidentMemoryMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// One opening and closing, with the toolkit's deferred deletions done.
double OpenAndCloseSeconds(Standard& editor)
{
    const auto start = std::chrono::steady_clock::now();
    editor.ShowStandardEditor();
    WExeApplication::ProcessEvents();
    editor.Close();
    FlushToolkitDeletions();
    WExeApplication::ProcessEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void OpenAndCloseTheStandardEditor(benchmark::State& state)
{
    Standard editor;
    double second = 0;
    double fiftieth = 0;
    double memoryAfterSecond = 0;
    double memoryAfterFiftieth = 0;
    for (auto _ : state) {
        for (int cycle = 1; cycle <= Cycles; ++cycle) {
            const double seconds = OpenAndCloseSeconds(editor);
            if (editor.WindowExists()) state.SkipWithError("the window stayed open");
            if (cycle == 2) {
                second += seconds;
                memoryAfterSecond = ResidentMemoryMb();
            }
            if (cycle == Cycles) {
                fiftieth += seconds;
                memoryAfterFiftieth = ResidentMemoryMb();
            }
        }
    }
    state.counters["time_50_vs_2"] = second > 0 ? fiftieth / second : 0;
    state.counters["memory_50_vs_2"] = memoryAfterSecond > 0 ? memoryAfterFiftieth / memoryAfterSecond : 0;
    state.counters["resident_MB"] = memoryAfterFiftieth;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * Cycles);
}

BENCHMARK(OpenAndCloseTheStandardEditor)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    WToolkitScope toolkit(argc, argv);
    ProgramFolder = WFilePath::ProgramFolder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
