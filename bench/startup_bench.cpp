// Process start to the About box's first paint, against a bare Qt program
// that shows one dialog, to its first paint, measured alternately in the same
// run over 20 pairs. Reports the median and the minimum of each side and the
// ratio of the medians (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/AlternatedRuns.h"

extern char** environ;

namespace {

std::string ProbePath(const char* name)
{
    const char* self = std::getenv("KDV520_BENCH_DIR");
    return std::string(self ? self : KDV520_BENCH_DIR) + "/" + name;
}

// Wall time from spawning the probe to its exit, in seconds; negative when it
// could not run or failed.
double TimeProcess(const std::string& path)
{
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void StartupToAboutBox(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string program = ProbePath("startup_probe_program");
    const std::string bare = ProbePath("startup_probe_bare");
    std::vector<double> programTimes, bareTimes;
    for (auto _ : state) {
        const double p = TimeProcess(program);
        const double b = TimeProcess(bare);
        if (p < 0 || b < 0) {
            state.SkipWithError("a probe program failed to run");
            return;
        }
        programTimes.push_back(p);
        bareTimes.push_back(b);
    }
    if (programTimes.empty()) return;
    state.counters["program_median_ms"] = 1000 * Median(programTimes);
    state.counters["program_min_ms"] = 1000 * *std::min_element(programTimes.begin(), programTimes.end());
    state.counters["bare_qt_median_ms"] = 1000 * Median(bareTimes);
    state.counters["bare_qt_min_ms"] = 1000 * *std::min_element(bareTimes.begin(), bareTimes.end());
    state.counters["ratio_of_medians"] = Median(programTimes) / Median(bareTimes);
}
BENCHMARK(StartupToAboutBox)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
