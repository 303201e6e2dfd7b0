// Opening a result file of many measurements: reading and decoding every
// record (from the disk, and from bytes already in memory), and opening it
// into the main window's tree, for 1,000 and 10,000 measurements of a
// realistic mix of kinds and sizes. Reports the time per measurement, the
// tree's cost as a ratio to reading without it, the 1,000 to 10,000 scaling
// and the process's peak memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "app/Application.h"
#include "app/Globals.h"
#include "app/MainForm.h"
#include "measurement/MeasurementListHost.h"
#include "measurement/Meres.h"
#include "measurement/ResultFile.h"
#include "platform/WMessageBox.h"
#include "platform/WTestResponder.h"
#include "platform/WToolkit.h"
#include "support/TransferBuilder.h"

namespace {

const std::array<std::uint16_t, 10> Distances{120, 480, 950, 1300, 0, 0, 0, 0, 0, 0};
const std::array<std::int16_t, 10> Reflections{-35, 12, -80, 40, 0, 0, 0, 0, 0, 0};

TransferHeader Header(std::uint16_t slot, std::int16_t qualification, std::uint16_t kinds)
{
    TransferHeader h;
    h.memoryNumber = slot;
    h.operatorHigh = 12;
    h.operatorLow = slot;
    h.qualification = qualification;
    h.kinds = kinds;
    h.deviceName = qualification ? "KV-" + std::to_string(slot % 1000) : "";
    h.failedKinds = static_cast<std::uint16_t>(qualification && slot % 7 == 0 ? 1 << 4 : 0);
    return h;
}

// Frequency ranges as the instrument sends them: 1.1 MHz in 10 kHz steps,
// 20 kHz in 0.1 kHz steps, 2.2 MHz in 10 kHz steps.
void AddFrequency(TransferBuilder& t, unsigned variant)
{
    static const std::uint16_t ranges[][2] = {{100, 11000}, {10, 200}, {300, 22000}};
    const auto& range = ranges[variant % 3];
    t.FrequencyRange(-400, range[0], range[1], -250, -600);
}

// One measurement of the mix: every third a qualification of several kinds,
// the rest fault finding of one kind, most of them frequency kinds.
Bytes SampleTransfer(unsigned i)
{
    const auto slot = static_cast<std::uint16_t>(i % 1000);
    if (i % 3 == 0) {
        const std::uint16_t mask = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 11);
        TransferBuilder t(Header(slot, 1, mask));
        t.Insulation(100, 900, 950, 990).Loop(2000, 1800, 900, 910);
        for (unsigned k = 0; k < 3; ++k) AddFrequency(t, i + k);
        t.Tdr(6700, Distances, Reflections);
        return t.Build();
    }
    static const unsigned kinds[] = {4, 3, 1, 2, 11, 8, 13, 9};
    const unsigned kind = kinds[i % 8];
    TransferBuilder t(Header(slot, 0, static_cast<std::uint16_t>(kind)));
    switch (kind) {
    case 1: t.Insulation(100, 900, 950, 990); break;
    case 2: t.Loop(2000, 1800, 900, 910); break;
    case 11: t.Tdr(6700, Distances, Reflections); break;
    case 13: t.LineVoltage(-48, 0x4123, 50); break;
    default: AddFrequency(t, i); break;
    }
    return t.Build();
}

Bytes SampleFile(unsigned count)
{
    Bytes file;
    AppendText(file, "maf ");
    AppendNumber32(file, count);
    for (unsigned i = 0; i < count; ++i) {
        const std::string memo = "minta.Szekr\xE9ny " + std::to_string(i % 97) + ", " + std::to_string(i) + ". p\xE1r";
        AppendNumber32(file, static_cast<std::uint32_t>(memo.size() + 1));
        AppendText(file, memo);
        file.push_back(0);
        const Bytes transfer = SampleTransfer(i);
        AppendNumber32(file, static_cast<std::uint32_t>(transfer.size()));
        file.insert(file.end(), transfer.begin(), transfer.end());
    }
    return file;
}

const Bytes& CachedSample(unsigned count)
{
    static std::map<unsigned, Bytes> files;
    auto it = files.find(count);
    if (it == files.end()) it = files.emplace(count, SampleFile(count)).first;
    return it->second;
}

std::string SamplePath(unsigned count)
{
    const std::string path = "/tmp/kdv520-bench-" + std::to_string(getpid()) + "-" + std::to_string(count) + ".maf";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const Bytes& bytes = CachedSample(count);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The list without a tree.
class ListOnly : public MeasurementListHost {
public:
    ~ListOnly() override { measurements.DeleteAll(); }
    bool AddMeasurementToTree(Meres*, bool) override { return true; }
    Meres* SelectedMeasurement() override { return nullptr; }
};

// The process's peak resident memory, MB.
double PeakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void ReadResultFileFromDisk(benchmark::State& state)
{
    const auto count = static_cast<unsigned>(state.range(0));
    const std::string path = SamplePath(count);
    for (auto _ : state) {
        ListOnly list;
        if (!ReadResultFile(path.c_str()) || list.measurements.Count() != count) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(list.measurements.Count());
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * CachedSample(count).size()));
    state.counters["peak_MB"] = PeakMemoryMb();
}

void DecodeResultBytes(benchmark::State& state)
{
    const auto count = static_cast<unsigned>(state.range(0));
    const Bytes& bytes = CachedSample(count);
    for (auto _ : state) {
        ListOnly list;
        if (!ReadResultBytes(bytes.data(), bytes.size(), "minta.maf") || list.measurements.Count() != count)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(list.measurements.Count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
    state.counters["peak_MB"] = PeakMemoryMb();
}

// Seconds for reading the file into a list without a tree, best of a few.
double SecondsWithoutTree(const std::string& path)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        ListOnly list;
        const auto start = std::chrono::steady_clock::now();
        ReadResultFile(path.c_str());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The open command's work: every record read, decoded, listed, added to the
// tree and selected in turn (which shows its details).
void OpenIntoTheTree(benchmark::State& state)
{
    const auto count = static_cast<unsigned>(state.range(0));
    const std::string path = SamplePath(count);
    MainForm* form = TheMainForm;
    double total = 0;
    for (auto _ : state) {
        form->receiving = false;
        const auto start = std::chrono::steady_clock::now();
        if (!ReadResultFile(path.c_str()) || form->measurements.Count() != count) state.SkipWithError("read failed");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        form->tv_meres->DeleteAll();
        form->DeleteAllMeasurements();
        state.ResumeTiming();
    }
    const double perOpen = total / static_cast<double>(state.iterations());
    static std::map<unsigned, double> seconds;
    seconds[count] = perOpen;
    state.counters["ratio_to_no_tree"] = perOpen / SecondsWithoutTree(path);
    if (count == 10000 && seconds.count(1000)) state.counters["scaling_vs_1000"] = perOpen / seconds[1000];
    state.counters["peak_MB"] = PeakMemoryMb();
    std::remove(path.c_str());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}

BENCHMARK(ReadResultFileFromDisk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeResultBytes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenIntoTheTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Answers the start-up's About box and any port warning at once.
class AnswerEverything : public WTestResponder {
public:
    WDialogAnswer Answer(const WShownDialog&) override
    {
        WDialogAnswer answer;
        answer.button = IDOK;
        return answer;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KDV520_COM1", "/nonexistent/kdv520-bench", 0);
    benchmark::Initialize(&argc, argv);
    WToolkitScope toolkit(argc, argv);
    AnswerEverything responder;
    WTestResponder::Install(&responder);
    if (!CreateMainWindow()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheMainForm->DestroyWindow();
    WTestResponder::Install(nullptr);
    return 0;
}
