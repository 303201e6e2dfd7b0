// Parameter files and the download frame: loading and saving a 4704-byte file
// against a plain atomic copy of its bytes (`ratio_to_plain_copy`, goal 2 at
// most), and building the longest frame against its time on the wire at 9600
// baud, 10 bits a byte (`share_of_wire_time`, goal 0.001 at most).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "editor/ParameterFile.h"
#include "editor/ParameterFrame.h"
#include "platform/WAtomicFile.h"

namespace {

constexpr double WireBitsPerByte = 10;
constexpr double WireBaud = 9600;

// 25 records with every kind 0 to 10 enabled and values on every field.
ParameterRecords FullRecords()
{
    ParameterRecords records;
    for (std::size_t i = 0; i < records.size(); ++i) {
        SZABVANY& r = records[i];
        const std::string name = "Sorozat " + std::to_string(i + 1);
        std::copy(name.begin(), name.end(), r.name.begin());
        r.mask = 0x07FF;
        for (std::size_t k = 0; k < SequenceValueCount; ++k) {
            r.start[k] = 0.3f + static_cast<float>(k + i);
            r.end[k] = 1100.5f - static_cast<float>(k);
            r.limit[k] = -3.5f * static_cast<float>(k + 1);
        }
        r.start[0] = static_cast<float>(1 + i % 6);
    }
    return records;
}

std::string BenchPath(const char* name)
{
    return "/tmp/kdv520-bench-" + std::to_string(getpid()) + "-" + name;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The file's bytes read and written to a new place, all at once, as saving
// does, with none of the format's work.
bool PlainAtomicCopy(const std::string& from, const std::string& to)
{
    std::vector<std::uint8_t> bytes(CurrentParameterFileBytes);
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) return false;
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    WAtomicFile out(WFilePath(to.c_str()));
    return n == bytes.size() && out.Open() && out.Write(bytes.data(), n) && out.Commit();
}

void LoadAndSaveParameterFile(benchmark::State& state)
{
    const std::string source = BenchPath("forras.smf");
    const std::string target = BenchPath("cel.smf");
    WString error;
    if (!WriteParameterFile(WFilePath(source.c_str()), FullRecords(), error)) {
        state.SkipWithError("could not write the sample");
        return;
    }
    double formatSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        ParameterRecords records;
        auto start = std::chrono::steady_clock::now();
        if (!ReadParameterFile(WFilePath(source.c_str()), records) ||
            !WriteParameterFile(WFilePath(target.c_str()), records, error))
            state.SkipWithError("load or save failed");
        formatSeconds += Seconds(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        if (!PlainAtomicCopy(source, target)) state.SkipWithError("plain copy failed");
        copySeconds += Seconds(start);
        state.ResumeTiming();
    }
    state.counters["ratio_to_plain_copy"] = formatSeconds / copySeconds;
    std::remove(source.c_str());
    std::remove(target.c_str());
}

void BuildLongestFrame(benchmark::State& state)
{
    const ParameterRecords records = FullRecords();
    const FrameSetName setName = MakeFrameSetName("Névtelen");
    std::size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::vector<std::uint8_t> frame = BuildStandardFrame(records, setName);
        bytes = frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    const double perFrame = Seconds(start) / static_cast<double>(state.iterations());
    if (bytes != LongestParameterFrameBytes) state.SkipWithError("not the longest frame");
    state.counters["share_of_wire_time"] = perFrame / (static_cast<double>(bytes) * WireBitsPerByte / WireBaud);
}

BENCHMARK(LoadAndSaveParameterFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildLongestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
