// Process start to the About box shown, against a bare Qt program that shows
// one dialog, measured alternately in the same run. The ratio counter is the
// figure to watch (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>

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
    double programTotal = 0, bareTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        const double p = TimeProcess(program);
        const double b = TimeProcess(bare);
        if (p < 0 || b < 0) {
            state.SkipWithError("a probe program failed to run");
            return;
        }
        programTotal += p;
        bareTotal += b;
        ++runs;
    }
    if (runs == 0) return;
    state.counters["program_ms"] = 1000 * programTotal / runs;
    state.counters["bare_qt_ms"] = 1000 * bareTotal / runs;
    state.counters["ratio"] = programTotal / bareTotal;
}
BENCHMARK(StartupToAboutBox)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
