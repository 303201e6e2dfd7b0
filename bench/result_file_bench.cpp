// Opening a result file of many measurements into the main window's tree,
// against reading and decoding the same file into a list alone, for 1,000,
// 10,000 and 100,000 measurements of a realistic mix of kinds and sizes; the
// same with accessibility on; 100,000 and 1,000,000 records of 45 bytes;
// saving 10,000 and 100,000 of the mix and 30,000 and 300,000 small records
// against writing the same file alone.
// Every figure is a median over fresh processes of this program (run with
// --probe), so a first open is the process's first; ratios are of medians.
// Peak memory per measurement comes from the process's high-water mark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Application.h"
#include "bench/ProbeSupport.h"
#include "app/Globals.h"
#include "app/MainForm.h"
#include "measurement/MeasurementListHost.h"
#include "measurement/Meres.h"
#include "measurement/ResultFile.h"
#include "platform/WExeApplication.h"
#include "platform/WFilePath.h"
#include "platform/WTestResponder.h"
#include "platform/WindowRoles.h"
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

// Records as small as a result file holds them (45 bytes): an empty memo and
// a qualification header without a block.
Bytes SmallFile(unsigned count)
{
    Bytes file;
    AppendText(file, "maf ");
    AppendNumber32(file, count);
    for (unsigned i = 0; i < count; ++i) {
        const Bytes transfer = TransferBuilder(Header(static_cast<std::uint16_t>(i % 1000), 1, 0)).Build();
        AppendNumber32(file, 1);
        file.push_back(0);
        AppendNumber32(file, static_cast<std::uint32_t>(transfer.size()));
        file.insert(file.end(), transfer.begin(), transfer.end());
    }
    return file;
}

std::string SamplePath(const std::string& kind, unsigned count)
{
    return "/tmp/kdv520-bench-" + std::to_string(getpid()) + "-" + kind + "-" + std::to_string(count) + ".maf";
}

// Writes the file once per run of the benchmark; removed at the end.
const std::string& SampleFileOnDisk(const std::string& kind, unsigned count)
{
    static std::map<std::string, std::string> paths;
    const std::string key = kind + std::to_string(count);
    auto it = paths.find(key);
    if (it != paths.end()) return it->second;
    const Bytes bytes = kind == "small" ? SmallFile(count) : SampleFile(count);
    const std::string path = SamplePath(kind, count);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    static struct Cleanup {
        std::map<std::string, std::string>* paths;
        ~Cleanup()
        {
            for (const auto& [key, path] : *paths) std::remove(path.c_str());
        }
    } cleanup{&paths};
    return paths.emplace(key, path).first->second;
}

// The list without a tree.
class ListOnly : public MeasurementListHost {
public:
    ~ListOnly() override { measurements.DeleteAll(); }
    bool AddMeasurementToTree(Meres*, bool) override { return true; }
    Meres* SelectedMeasurement() override { return nullptr; }
};

// A file dialog (the save's) chooses SavePath.
std::string SavePath;

// ---- The probe: one process, one file, one thing done with it. ----

// Open: into the main window's tree, or into a list alone. Save: the file
// opened into the tree (not timed), then saved by the save-all command up to
// the event loop's idle, or written alone.
enum class Mode { Tree, List, Save, Write };
const char* const ModeNames[] = {"tree", "list", "save", "write"};

struct ProbeResult {
    double firstSeconds = 0;
    double repeatSeconds = 0;  // median of the repeats, 0 without
    double peakKbPerMeasurement = 0;
};

bool OpenIntoTheMainWindow(const std::string& path, unsigned count)
{
    TheMainForm->receiving = false;
    const bool read = ReadResultFile(path.c_str());
    TheMainForm->UpdateCommandStates();  // as the open command does
    return read && TheMainForm->measurements.Count() == count;
}

// The file opened into the tree, then saved all (by the command, up to the
// event loop's idle) or written alone; the time of that.
bool SaveOnce(const std::string& path, unsigned count, Mode mode, std::vector<double>& seconds)
{
    if (!OpenIntoTheMainWindow(path, count)) return false;
    SavePath = path + "-saved.maf";
    std::remove(SavePath.c_str());
    const auto start = std::chrono::steady_clock::now();
    if (mode == Mode::Save) {
        TheMainForm->item_SaveAll->Activate();
        WExeApplication::ProcessEvents();
    } else if (!WriteResultFile(WFilePath(WString(SavePath)), true)) {
        return false;
    }
    seconds.push_back(SecondsSince(start));
    return std::remove(SavePath.c_str()) == 0 && TheMainForm->tv_meres->RootCount() == static_cast<int>(count);
}

// Opens path `repeats` + 1 times, into the main window's tree or into a list
// alone, or saves it once; the first time is the process's first.
int RunProbe(const std::string& path, unsigned count, Mode mode, bool accessible, int repeats, int argc, char** argv)
{
    WToolkitScope toolkit(argc, argv);
    AnswerEverything responder(SavePath);
    WTestResponder::Install(&responder);
    // The main window is up either way, so the process is the same but for
    // the tree; a list alone is then made the current host.
    if (!CreateMainWindow()) return 1;
    if (accessible) ActivateAccessibility();
    const double peakBefore = PeakMemoryKb();
    std::vector<double> seconds;
    if ((mode == Mode::Save || mode == Mode::Write) && !SaveOnce(path, count, mode, seconds)) return 2;
    for (int i = 0; (mode == Mode::Tree || mode == Mode::List) && i <= repeats; ++i) {
        if (mode == Mode::Tree) {
            const auto start = std::chrono::steady_clock::now();
            if (!OpenIntoTheMainWindow(path, count)) return 2;
            seconds.push_back(SecondsSince(start));
            if (i == 0) std::printf("peak_kb %f\n", PeakMemoryKb() - peakBefore);
            TheMainForm->tv_meres->DeleteAll();
            TheMainForm->DeleteAllMeasurements();
        } else {
            ListOnly list;
            const auto start = std::chrono::steady_clock::now();
            if (!ReadResultFile(path.c_str()) || list.measurements.Count() != count) return 2;
            seconds.push_back(SecondsSince(start));
            if (i == 0) std::printf("peak_kb %f\n", PeakMemoryKb() - peakBefore);
        }
    }
    std::printf("first %f\n", seconds.front());
    if (seconds.size() > 1) std::printf("repeat %f\n", Median(std::vector<double>(seconds.begin() + 1, seconds.end())));
    TheMainForm->DestroyWindow();
    WTestResponder::Install(nullptr);
    return 0;
}

// Runs the probe in a fresh process of this program and reads its figures.
bool Probe(const std::string& kind, unsigned count, Mode mode, bool accessible, int repeats, ProbeResult& result)
{
    const std::string& path = SampleFileOnDisk(kind, count);
    const std::string arguments = "--probe " + path + " " + std::to_string(count) + " " +
                                  ModeNames[static_cast<int>(mode)] + " " + (accessible ? "1" : "0") + " " +
                                  std::to_string(repeats);
    return ReadProbe(arguments, [&](const std::string& key, double value) {
        if (key == "first") result.firstSeconds = value;
        else if (key == "repeat") result.repeatSeconds = value;
        else if (key == "peak_kb") result.peakKbPerMeasurement = value / count;
    });
}

// ---- The benchmarks, each a ratio of medians over fresh processes. ----

constexpr int FirstOpenRuns = 5;
constexpr int RepeatOpens = 5;

struct Medians {
    double first = 0;
    double repeat = 0;
    double peakKb = 0;
};

// One way of opening (into the tree or not) or saving, accessibility on or
// off.
struct OpenWay {
    Mode mode = Mode::Tree;
    bool accessible = false;
};

struct ProbeSeries {
    std::vector<double> first, repeat, peak;
    Medians Of() const { return {Median(first), Median(repeat), Median(peak)}; }
};

// The two ways in turns, a fresh process each, runs times: a slow stretch of
// the machine falls on both.
bool AlternateProbes(const std::string& kind, unsigned count, OpenWay a, OpenWay b, int runs, int repeats,
                     Medians& medianA, Medians& medianB)
{
    ProbeSeries seriesA, seriesB;
    for (int i = 0; i < runs; ++i)
        for (auto [way, series] : {std::pair{a, &seriesA}, std::pair{b, &seriesB}}) {
            ProbeResult r;
            if (!Probe(kind, count, way.mode, way.accessible, repeats, r)) return false;
            series->first.push_back(r.firstSeconds);
            series->repeat.push_back(r.repeatSeconds);
            series->peak.push_back(r.peakKbPerMeasurement);
        }
    medianA = seriesA.Of();
    medianB = seriesB.Of();
    return true;
}

bool MedianOfProbes(const std::string& kind, unsigned count, Mode mode, bool accessible, int runs, int repeats,
                    Medians& medians)
{
    ProbeSeries series;
    for (int i = 0; i < runs; ++i) {
        ProbeResult r;
        if (!Probe(kind, count, mode, accessible, repeats, r)) return false;
        series.first.push_back(r.firstSeconds);
        series.repeat.push_back(r.repeatSeconds);
        series.peak.push_back(r.peakKbPerMeasurement);
    }
    medians = series.Of();
    return true;
}

// The goals: the open into the tree against the list alone, and peak memory
// per measurement at 100,000.
constexpr double TreeRatioGoal = 1.5;
constexpr double MixedPeakGoalKb = 5.0;
constexpr double SmallPeakGoalKb = 1.2;

int RunsFor(unsigned count)
{
    return count >= 100000 ? 3 : FirstOpenRuns;
}

// Into the tree against reading and decoding alone: first open in a fresh
// process, and the median of repeat opens in the same process.
void OpenIntoTheTree(benchmark::State& state)
{
    const auto count = static_cast<unsigned>(state.range(0));
    static std::map<unsigned, double> firstByCount;
    for (auto _ : state) {
        Medians tree, list;
        if (!AlternateProbes("mixed", count, OpenWay{Mode::Tree, false}, OpenWay{Mode::List, false}, RunsFor(count),
                             RepeatOpens, tree, list)) {
            state.SkipWithError("a probe failed");
            return;
        }
        state.SetIterationTime(tree.first);
        state.counters["first_ms"] = 1000 * tree.first;
        state.counters["first_no_tree_ms"] = 1000 * list.first;
        state.counters["first_ratio_to_no_tree"] = tree.first / list.first;
        state.counters["repeat_ms"] = 1000 * tree.repeat;
        state.counters["repeat_ratio_to_no_tree"] = tree.repeat / list.repeat;
        state.counters["peak_kB_per_measurement"] = tree.peakKb;
        state.counters["peak_kB_per_measurement_no_tree"] = list.peakKb;
        state.counters["runs"] = RunsFor(count);
        state.counters["ratio_goal_met"] = tree.first / list.first <= TreeRatioGoal ? 1 : 0;
        state.counters["peak_goal_met"] = tree.peakKb <= MixedPeakGoalKb ? 1 : 0;
        firstByCount[count] = tree.first;
        if (firstByCount.count(count / 10)) state.counters["scaling_vs_tenth"] = tree.first / firstByCount[count / 10];
    }
}

// The same first open with accessibility on, as for a screen-reader user,
// against it off.
void OpenWithAccessibility(benchmark::State& state)
{
    const auto count = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        Medians on, off;
        if (!AlternateProbes("mixed", count, OpenWay{Mode::Tree, true}, OpenWay{Mode::Tree, false}, RunsFor(count), 0,
                             on, off)) {
            state.SkipWithError("a probe failed");
            return;
        }
        state.SetIterationTime(on.first);
        state.counters["accessible_ms"] = 1000 * on.first;
        state.counters["plain_ms"] = 1000 * off.first;
        state.counters["ratio_to_plain"] = on.first / off.first;
        state.counters["runs"] = RunsFor(count);
    }
}

// Records of 45 bytes: 100,000 and 1,000,000 into the tree, first opens.
void OpenSmallRecords(benchmark::State& state)
{
    const auto count = static_cast<unsigned>(state.range(0));
    static std::map<unsigned, double> firstByCount;
    for (auto _ : state) {
        constexpr int SmallRuns = 3;
        Medians tree;
        if (!MedianOfProbes("small", count, Mode::Tree, false, SmallRuns, 0, tree)) {
            state.SkipWithError("a probe failed");
            return;
        }
        state.SetIterationTime(tree.first);
        state.counters["first_ms"] = 1000 * tree.first;
        state.counters["peak_kB_per_measurement"] = tree.peakKb;
        state.counters["runs"] = SmallRuns;
        state.counters["peak_goal_met"] = tree.peakKb <= SmallPeakGoalKb ? 1 : 0;
        firstByCount[count] = tree.first;
        if (firstByCount.count(count / 10)) state.counters["scaling_vs_tenth"] = tree.first / firstByCount[count / 10];
    }
}

// Saving every measurement, from the command to the event loop's idle (the
// file dialog answered at once, the file written, the tree rebuilt and its
// node selected again), against writing the same file alone, in turns; and
// against a tenth of the size.
void SaveAll(benchmark::State& state)
{
    const auto count = static_cast<unsigned>(state.range(0));
    const std::string kind = state.range(1) ? "small" : "mixed";
    static std::map<std::string, double> saveSeconds;
    for (auto _ : state) {
        Medians save, write;
        if (!AlternateProbes(kind, count, OpenWay{Mode::Save, false}, OpenWay{Mode::Write, false}, RunsFor(count), 0,
                             save, write)) {
            state.SkipWithError("a probe failed");
            return;
        }
        state.SetIterationTime(save.first);
        state.counters["save_ms"] = 1000 * save.first;
        state.counters["write_alone_ms"] = 1000 * write.first;
        state.counters["ratio_to_write_alone"] = save.first / write.first;
        state.counters["runs"] = RunsFor(count);
        saveSeconds[kind + std::to_string(count)] = save.first;
        const auto tenth = saveSeconds.find(kind + std::to_string(count / 10));
        if (tenth != saveSeconds.end()) state.counters["scaling_vs_tenth"] = save.first / tenth->second;
    }
}

BENCHMARK(OpenIntoTheTree)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpenWithAccessibility)->Arg(10000)->Arg(25000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpenSmallRecords)->Arg(100000)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// The second argument: 0 the realistic mix, 1 records of 45 bytes.
BENCHMARK(SaveAll)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({30000, 1})
    ->Args({300000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KDV520_COM1", "/nonexistent/kdv520-bench", 0);
    if (argc == 7 && std::string(argv[1]) == "--probe") {
        const auto mode = std::find(std::begin(ModeNames), std::end(ModeNames), std::string(argv[4]));
        if (mode == std::end(ModeNames)) return 3;
        int toolkitArgc = 1;
        return RunProbe(argv[2], static_cast<unsigned>(std::stoul(argv[3])),
                        static_cast<Mode>(mode - std::begin(ModeNames)), std::string(argv[5]) == "1",
                        std::stoi(argv[6]), toolkitArgc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
