// A simulated instrument at the far end of a pseudo-terminal. Its slave side
// is the program's COMn (KDV520_COMn names it while the simulator lives).
//
// It sends only once the program has set the line raw (before that the line
// discipline would echo and edit the bytes), from a thread of its own, so a
// transfer longer than the terminal's buffer is not stuck behind a test that
// waits. What the program sends is collected unless reading is held.
//
// The count of waiting bytes on a pseudo-terminal lags behind the writer by a
// few milliseconds: tests wait for counts, they never assert on a first look.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

class InstrumentSimulator {
public:
    explicit InstrumentSimulator(int comPort = 1);
    ~InstrumentSimulator();  // hangs up; KDV520_COMn gets its old value back
    InstrumentSimulator(const InstrumentSimulator&) = delete;
    InstrumentSimulator& operator=(const InstrumentSimulator&) = delete;

    const std::string& DevicePath() const { return slavePath_; }

    // Whether the program has set the line raw (no ICANON, no ECHO).
    bool LineIsRaw() const;
    bool WaitForRawLine(std::chrono::milliseconds timeout = 5s) const;

    // Queues bytes to send in one go (after `pause` from the previous piece).
    void Send(const Bytes& bytes, std::chrono::milliseconds pause = 0ms);
    // Queues bytes cut into pieces of chunkSize with pause before each piece
    // but the first.
    void SendInChunks(const Bytes& bytes, std::size_t chunkSize, std::chrono::milliseconds pause);
    // Whether everything queued has been handed to the terminal.
    bool AllSent() const;
    bool WaitUntilSent(std::chrono::milliseconds timeout = 10s) const;

    // Stops (true) or resumes reading what the program sends; held, the
    // terminal's buffer fills and the program's writes stay pending.
    void HoldReading(bool hold);
    Bytes Received() const;
    bool WaitForReceived(std::size_t count, std::chrono::milliseconds timeout = 10s,
                         const std::function<void()>& whileWaiting = {}) const;

    // Closes the instrument's side: the program's device reports a hang-up.
    void HangUp();
    bool IsHungUp() const { return master_ < 0; }

private:
    void Run();
    void CloseAll();

    struct Piece {
        Bytes bytes;
        std::chrono::milliseconds pause;
    };

    std::string variable_;
    std::optional<std::string> previousValue_;
    std::string slavePath_;
    int master_ = -1;
    int slave_ = -1;  // kept open so the terminal's settings stay between the program's opens

    mutable std::mutex mutex_;
    std::deque<Piece> outgoing_;
    std::size_t sentOfFront_ = 0;
    std::chrono::steady_clock::time_point nextSend_{};
    bool frontStarted_ = false;
    Bytes received_;
    bool holdReading_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Polls condition every few milliseconds, running the program's event loop
// between looks, until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s);

// Runs the program's message loop for the time given: a notifier that fires
// for ever shows up as processor time spent.
void RunMessageLoopFor(std::chrono::milliseconds time);
// The processor time this process has used so far, in seconds.
double ProcessorSeconds();

// Every byte value 0x00 to 0xFF once, in order.
Bytes EveryByteValue();
// count bytes of a repeating pattern.
Bytes PatternBytes(std::size_t count, std::uint8_t seed = 0);
