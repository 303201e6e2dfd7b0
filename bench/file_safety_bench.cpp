// What an unlucky or hostile file costs the main window. Each figure is a
// median over fresh processes of this program (run with --probe), the two
// sides of a ratio taken alternately, A B A B.
// - A result file of 3 records followed by 7 GB of zeros (sparse) against the
//   same 3 records alone: time of the open and peak memory above the idle
//   window (goal: under 1 s and under 50 MB).
// - A memo of 1 MB on one line against the same 1 MB in lines: the open that
//   selects it, leaving it for another node and selecting it again, each
//   until the memo box has been painted (goal: under 0.2 s each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/Application.h"
#include "app/Globals.h"
#include "app/MainForm.h"
#include "measurement/Meres.h"
#include "measurement/ResultFile.h"
#include "platform/WMessageBox.h"
#include "platform/WTestResponder.h"
#include "platform/WTestScreen.h"
#include "platform/WToolkit.h"
#include "bench/ProbeSupport.h"
#include "support/TransferBuilder.h"

namespace {

constexpr std::uint64_t SparseBytes = 7ull << 30;
constexpr std::size_t MemoBytes = std::size_t{1} << 20;
constexpr int Pairs = 5;

Bytes NoiseTransfer(std::uint16_t slot)
{
    TransferHeader h;
    h.memoryNumber = slot;
    h.kinds = Kind::LineNoise;
    return TransferBuilder(h).FrequencyRange(-300, 100, 11000, -512, -600).Build();
}

void AppendRecord(Bytes& file, const std::string& memo, const Bytes& transfer)
{
    AppendNumber32(file, static_cast<std::uint32_t>(memo.size() + 1));
    AppendText(file, memo);
    file.push_back(0);
    AppendNumber32(file, static_cast<std::uint32_t>(transfer.size()));
    file.insert(file.end(), transfer.begin(), transfer.end());
}

Bytes FileOf(const std::vector<std::string>& memos)
{
    Bytes file;
    AppendText(file, "maf ");
    AppendNumber32(file, static_cast<std::uint32_t>(memos.size()));
    for (std::size_t i = 0; i < memos.size(); ++i)
        AppendRecord(file, memos[i], NoiseTransfer(static_cast<std::uint16_t>(i + 1)));
    return file;
}

std::string PathOf(const std::string& kind)
{
    return "/tmp/kdv520-bench-" + std::to_string(getpid()) + "-" + kind + ".maf";
}

// Writes bytes, then makes the file size bytes long (a hole after them).
bool Write(const std::string& path, const Bytes& bytes, std::uint64_t size)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ftruncate(fd, static_cast<off_t>(std::max<std::uint64_t>(size, bytes.size()))) == 0;
    return close(fd) == 0 && ok;
}

// ---- The probe: one process, one file. ----

// Opens path into the main window and paints the memo box; then selects the
// other root (leaving the memo) and the opened one again, painting the box
// each time. Prints the seconds of each and the peak memory above the idle
// window.
int RunProbe(const std::string& path, int argc, char** argv)
{
    WToolkitScope toolkit(argc, argv);
    AnswerEverything responder;
    WTestResponder::Install(&responder);
    if (!CreateMainWindow()) return 1;
    TheMainForm->receiving = false;
    const double idleKb = PeakMemoryKb();
    auto start = std::chrono::steady_clock::now();
    if (!ReadResultFile(path.c_str()) || TheMainForm->measurements.Count() == 0) return 2;
    WTestScreen::Grab(TheMainForm->textb_memo);
    std::printf("open %f\n", SecondsSince(start));
    std::printf("peak_kb %f\n", PeakMemoryKb() - idleKb);

    WTreeView* tree = TheMainForm->tv_meres;
    const WTreeNode opened = tree->SelectedNode();
    const WTreeNode other = tree->FirstRoot() == opened ? tree->NextSibling(opened) : tree->FirstRoot();
    if (other) {
        start = std::chrono::steady_clock::now();
        tree->SelectNode(other);
        WTestScreen::Grab(TheMainForm->textb_memo);
        std::printf("leave %f\n", SecondsSince(start));
        start = std::chrono::steady_clock::now();
        tree->SelectNode(opened);
        WTestScreen::Grab(TheMainForm->textb_memo);
        std::printf("select %f\n", SecondsSince(start));
    }
    TheMainForm->DeleteAllMeasurements();
    TheMainForm->DestroyWindow();
    WTestResponder::Install(nullptr);
    return 0;
}

struct ProbeResult {
    double open = 0;
    double select = 0;
    double leave = 0;
    double peakKb = 0;
};

bool Probe(const std::string& path, ProbeResult& result)
{
    return ReadProbe("--probe " + path, [&](const std::string& key, double value) {
        if (key == "open") result.open = value;
        else if (key == "select") result.select = value;
        else if (key == "leave") result.leave = value;
        else if (key == "peak_kb") result.peakKb = value;
    });
}

// A and B alternated in fresh processes; the medians of each side.
bool Alternate(const std::string& a, const std::string& b, ProbeResult& medianA, ProbeResult& medianB)
{
    std::vector<double> openA, openB, selectA, selectB, leaveA, leaveB, peakA, peakB;
    for (int i = 0; i < Pairs; ++i) {
        ProbeResult ra, rb;
        if (!Probe(a, ra) || !Probe(b, rb)) return false;
        openA.push_back(ra.open);
        openB.push_back(rb.open);
        selectA.push_back(ra.select);
        selectB.push_back(rb.select);
        leaveA.push_back(ra.leave);
        leaveB.push_back(rb.leave);
        peakA.push_back(ra.peakKb);
        peakB.push_back(rb.peakKb);
    }
    medianA = {Median(openA), Median(selectA), Median(leaveA), Median(peakA)};
    medianB = {Median(openB), Median(selectB), Median(leaveB), Median(peakB)};
    return true;
}

void SparseResultFile(benchmark::State& state)
{
    const std::vector<std::string> memos = {"elso", "masodik", "harmadik"};
    const std::string sparse = PathOf("sparse");
    const std::string plain = PathOf("plain");
    if (!Write(sparse, FileOf(memos), SparseBytes) || !Write(plain, FileOf(memos), 0)) {
        state.SkipWithError("cannot write the files");
        return;
    }
    for (auto _ : state) {
        ProbeResult a, b;
        if (!Alternate(sparse, plain, a, b)) {
            state.SkipWithError("a probe failed");
            break;
        }
        state.SetIterationTime(a.open);
        state.counters["open_ms_7GB"] = 1000 * a.open;
        state.counters["open_ms_records_alone"] = 1000 * b.open;
        state.counters["ratio_of_medians"] = a.open / b.open;
        state.counters["peak_MB_above_idle_7GB"] = a.peakKb / 1024;
        state.counters["peak_MB_above_idle_records_alone"] = b.peakKb / 1024;
        state.counters["goal_met"] = a.open < 1 && a.peakKb < 50 * 1024;
    }
    std::remove(sparse.c_str());
    std::remove(plain.c_str());
}

void LongMemo(benchmark::State& state)
{
    std::string lines;
    while (lines.size() < MemoBytes) lines += "Kabel 3, also sor\r\n";
    lines.resize(MemoBytes);
    const std::string oneLine = PathOf("one-line");
    const std::string inLines = PathOf("lines");
    if (!Write(oneLine, FileOf({"rovid", std::string(MemoBytes, 'k')}), 0) ||
        !Write(inLines, FileOf({"rovid", lines}), 0)) {
        state.SkipWithError("cannot write the files");
        return;
    }
    for (auto _ : state) {
        ProbeResult a, b;
        if (!Alternate(oneLine, inLines, a, b)) {
            state.SkipWithError("a probe failed");
            break;
        }
        state.SetIterationTime(a.open);
        state.counters["open_ms_one_line"] = 1000 * a.open;
        state.counters["open_ms_lines"] = 1000 * b.open;
        state.counters["select_ms_one_line"] = 1000 * a.select;
        state.counters["select_ms_lines"] = 1000 * b.select;
        state.counters["leave_ms_one_line"] = 1000 * a.leave;
        state.counters["leave_ms_lines"] = 1000 * b.leave;
        state.counters["open_ratio_one_line_to_lines"] = a.open / b.open;
        state.counters["goal_met"] = std::max({a.open, a.select, a.leave, b.open, b.select, b.leave}) < 0.2;
    }
    std::remove(oneLine.c_str());
    std::remove(inLines.c_str());
}

BENCHMARK(SparseResultFile)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LongMemo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KDV520_COM1", "/nonexistent/kdv520-bench", 0);
    if (argc == 3 && std::string(argv[1]) == "--probe") {
        int toolkitArgc = 1;
        return RunProbe(argv[2], toolkitArgc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
