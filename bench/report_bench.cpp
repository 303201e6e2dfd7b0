// Building the largest report (a 5000-byte qualification transfer with every
// kind) as the report window does at every opening: clearing, the header and
// every section appended piece by piece on the hidden view and the plain-text
// copy, the tab stops and the spreadsheet conversion; against setting the
// same final text into the same two boxes at once. Reports the time per build
// and the ratio of the medians of the two, taken in turns (goal: 3 at most,
// and under 100 ms a build).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AlternatedRuns.h"

#include "measurement/Meres.h"
#include "platform/WRichText.h"
#include "platform/WToolkit.h"
#include "report/Record.h"
#include "support/TransferBuilder.h"

namespace {

constexpr double RatioGoal = 3.0;
constexpr int Runs = 31;
constexpr double TimeGoalSeconds = 0.1;

struct LargestReport {
    LargestReport()
    {
        RegisterRecordMaker();
        measurement = std::make_unique<Meres>();
        const Bytes transfer = LargestTransfer();
        measurement->raw = transfer;
        measurement->rawCount = static_cast<int>(transfer.size());
        measurement->DecodeTransfer();
        measurement->memo = "Kábel 3";
        record = static_cast<Record*>(measurement->record);
        record->Create("ID_Record");
        record->RebuildReport();
        finalText = record->rtb->PlainText();
        finalCopy = record->textb->Text();
    }
    std::unique_ptr<Meres> measurement;
    Record* record = nullptr;
    WString finalText;
    WString finalCopy;
};

// Made once the toolkit runs, gone before it ends.
std::unique_ptr<LargestReport> TheReport;

LargestReport& Report()
{
    if (!TheReport) TheReport = std::make_unique<LargestReport>();
    return *TheReport;
}

void SetFinalTextAtOnce(LargestReport& r)
{
    WCharFormat format;
    format.face = "Times New Roman";
    r.record->rtb->Show(false);
    r.record->rtb->Clear();
    r.record->rtb->AppendText(r.finalText, format, WCharFormatMask::All);
    r.record->textb->SetText(r.finalCopy);
    r.record->rtb->Show(true);
}

void BM_SetFinalTextAtOnce(benchmark::State& state)
{
    for (auto _ : state) SetFinalTextAtOnce(Report());
}

void BM_RebuildLargestReport(benchmark::State& state)
{
    LargestReport& r = Report();
    for (auto _ : state) r.record->RebuildReport();
    const AlternatedMedians m =
        AlternateRuns(Runs, [&r] { r.record->RebuildReport(); }, [&r] { SetFinalTextAtOnce(r); });
    state.counters["ms_per_build"] = m.a * 1000;
    state.counters["at_once_ms"] = m.b * 1000;
    state.counters["ratio_to_at_once"] = m.ratio;
    state.counters["runs"] = m.runs;
    state.counters["ratio_goal_met"] = m.ratio <= RatioGoal ? 1 : 0;
    state.counters["time_goal_met"] = m.a < TimeGoalSeconds ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_SetFinalTextAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildLargestReport)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    WToolkitScope toolkit(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheReport.reset();
    return 0;
}
