// Receive latency: from the last byte of a transfer written to a
// pseudo-terminal, paced as at 9600 baud, until the measurement is in the
// main window's tree, over 20 receives. Reports the median and the maximum
// (goal: at most two ticks of the wait dialog, 2 x 250 ms, plus 50 ms). The
// transfer starts a twentieth of a tick later at each receive, so the last
// byte falls at every phase of the dialog's timer and the median is not
// always that of one phase.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/Globals.h"
#include "app/MainForm.h"
#include "link/Serial_wait.h"
#include "platform/WMessageBox.h"
#include "platform/WTestResponder.h"
#include "platform/WToolkit.h"
#include "support/TransferBuilder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Runs = 20;
constexpr int WaitTickMs = 250;  // the wait dialog's timer
constexpr int BaudRate = 9600;
constexpr int BitsPerByte = 10;
constexpr std::size_t PieceBytes = 8;  // written at a time, at the pace of the line

// The instrument's end of a pseudo-terminal whose other end is COM1.
class PacedLine {
public:
    PacedLine()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        slavePath_ = ptsname(master_);
        slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY);  // keeps the settings between opens
    }
    ~PacedLine()
    {
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }
    bool Ready() const { return slave_ >= 0; }
    const std::string& DevicePath() const { return slavePath_; }
    bool IsRaw() const
    {
        termios settings{};
        return tcgetattr(slave_, &settings) == 0 && !(settings.c_lflag & (ICANON | ECHO));
    }
    // Writes bytes at the line's pace from a thread of its own, the first
    // piece after startDelay; lastByte is set when the last piece has been
    // handed to the terminal.
    void Send(const Bytes& bytes, std::chrono::microseconds startDelay)
    {
        if (sender_.joinable()) sender_.join();
        sender_ = std::thread([this, bytes, startDelay] {
            const auto pieceTime = std::chrono::microseconds(1000000LL * BitsPerByte * PieceBytes / BaudRate);
            auto next = Clock::now() + startDelay;
            for (std::size_t at = 0; at < bytes.size(); at += PieceBytes) {
                std::this_thread::sleep_until(next);
                const std::size_t n = std::min(PieceBytes, bytes.size() - at);
                if (write(master_, bytes.data() + at, n) != static_cast<ssize_t>(n)) break;
                next += pieceTime;
            }
            lastByte_ = Clock::now();
        });
    }
    Clock::time_point LastByte()
    {
        if (sender_.joinable()) sender_.join();
        return lastByte_;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    std::thread sender_;
    Clock::time_point lastByte_{};
};

PacedLine* TheLine = nullptr;

Bytes SampleTransfer()
{
    TransferHeader h;
    h.memoryNumber = 7;
    h.kinds = 4;
    return TransferBuilder(h).FrequencyRange(-300, 100, 1100, -512, -600).Build();
}

// Starts the instrument when the wait dialog shows, each time a step of the
// tick later than the time before, and lets the dialog run; answers
// everything else at once.
class Responder : public WTestResponder {
public:
    Bytes transfer = SampleTransfer();
    int receives = 0;
    WDialogAnswer Answer(const WShownDialog& shown) override
    {
        WDialogAnswer answer;
        answer.button = IDOK;
        if (shown.kind == WShownKind::ModalForm && dynamic_cast<Serial_wait*>(shown.form)) {
            const auto step = std::chrono::microseconds(1000LL * WaitTickMs / Runs);
            TheLine->Send(transfer, step * (receives++ % Runs));
            answer.runModal = true;
        }
        return answer;
    }
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void LastByteToTheTree(benchmark::State& state)
{
    MainForm* form = TheMainForm;
    std::vector<double> latencies;
    for (auto _ : state) {
        for (int i = 0; i < Runs; ++i) {
            form->receiving = true;
            const bool listed = form->UploadMeasurement();
            const auto inTree = Clock::now();
            const auto lastByte = TheLine->LastByte();
            if (!listed || form->tv_meres->RootCount() != 1) {
                state.SkipWithError("the transfer was not listed");
                return;
            }
            latencies.push_back(std::chrono::duration<double, std::milli>(inTree - lastByte).count());
            form->tv_meres->DeleteAll();
            form->DeleteAllMeasurements();
        }
    }
    const double median = Median(latencies);
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = *std::max_element(latencies.begin(), latencies.end());
    state.counters["goal_ms"] = 2 * WaitTickMs + 50;
}
BENCHMARK(LastByteToTheTree)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PacedLine line;
    if (!line.Ready()) return 1;
    TheLine = &line;
    setenv("KDV520_COM1", line.DevicePath().c_str(), 1);
    benchmark::Initialize(&argc, argv);
    WToolkitScope toolkit(argc, argv);
    Responder responder;
    WTestResponder::Install(&responder);
    if (!CreateMainWindow() || !line.IsRaw()) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheMainForm->DestroyWindow();
    WTestResponder::Install(nullptr);
    return 0;
}
