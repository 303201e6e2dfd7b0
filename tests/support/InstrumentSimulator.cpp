/*
 * Fakes an instrument on a serial line by means of a pseudo-terminal. The constructor opens the
 * pair, makes the master end non-blocking, publishes the slave path in an environment variable
 * built from the port number, and then starts a worker thread that runs Run. Tests queue bytes
 * with Send or SendInChunks. Run writes them only after the program has set the line raw, keeps
 * each item's pause, and collects every byte the program writes into received_. mutex_ guards the
 * queue, the received bytes, the hold flag and the descriptors that both threads share, and the
 * Wait helpers pump application events while they poll.
 */
#include "support/InstrumentSimulator.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/WExeApplication.h"
#include "platform/WTimer.h"

namespace {

constexpr int LoopPollMs = 2;
constexpr std::size_t TransferChunkSize = 4096;

}  // namespace

InstrumentSimulator::InstrumentSimulator(int comPort) : variable_("KDV520_COM" + std::to_string(comPort))
{
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    slavePath_ = name;
    // With a non-blocking master, a large write returns a partial count instead of blocking while
    // the mutex is held, and Run resumes from sentOfFront_.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // The earlier value is kept so that the destructor can restore it, or unset the variable if
    // there was none.
    if (const char* old = std::getenv(variable_.c_str())) previousValue_ = old;
    setenv(variable_.c_str(), slavePath_.c_str(), 1);
    // The thread is started last, so Run sees open descriptors and an environment that is already
    // set.
    thread_ = std::thread([this] { Run(); });
}

InstrumentSimulator::~InstrumentSimulator()
{
    // Run checks stop_ at the top of each pass, and a pass waits at most LoopPollMs in poll, so
    // the join returns soon.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    CloseAll();
    if (previousValue_) setenv(variable_.c_str(), previousValue_->c_str(), 1);
    else unsetenv(variable_.c_str());
}

void InstrumentSimulator::CloseAll()
{
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    master_ = -1;
    slave_ = -1;
}

bool InstrumentSimulator::LineIsRaw() const
{
    termios settings{};
    std::lock_guard lock(mutex_);
    // A closed line or a failed tcgetattr reads as not raw. Either ICANON or ECHO still set also
    // counts as not raw.
    if (slave_ < 0 || tcgetattr(slave_, &settings) != 0) return false;
    return !(settings.c_lflag & (ICANON | ECHO));
}

bool InstrumentSimulator::WaitForRawLine(std::chrono::milliseconds timeout) const
{
    return WaitUntil([this] { return LineIsRaw(); }, timeout);
}

void InstrumentSimulator::Send(const Bytes& bytes, std::chrono::milliseconds pause)
{
    std::lock_guard lock(mutex_);
    // The pause is counted from the moment the item reaches the front of the queue and the line is
    // raw, not from this call.
    outgoing_.push_back({bytes, pause});
}

void InstrumentSimulator::SendInChunks(const Bytes& bytes, std::size_t chunkSize, std::chrono::milliseconds pause)
{
    std::lock_guard lock(mutex_);
    // For example, 10 bytes with a chunk size of 4 give pieces [0,4), [4,8) and [8,10) with pauses
    // 0, pause, pause. Empty input queues nothing.
    for (std::size_t i = 0; i < bytes.size(); i += chunkSize) {
        const auto end = bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), i + chunkSize));
        outgoing_.push_back({Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(i), end), i == 0 ? 0ms : pause});
    }
}

bool InstrumentSimulator::AllSent() const
{
    std::lock_guard lock(mutex_);
    // An item leaves the queue only after its last byte has been written to the master, though the
    // program may not have read it yet.
    return outgoing_.empty();
}

bool InstrumentSimulator::WaitUntilSent(std::chrono::milliseconds timeout) const
{
    return WaitUntil([this] { return AllSent(); }, timeout);
}

void InstrumentSimulator::HoldReading(bool hold)
{
    std::lock_guard lock(mutex_);
    // While reading is held, the program's bytes stay in the pseudo-terminal buffer.
    holdReading_ = hold;
}

Bytes InstrumentSimulator::Received() const
{
    std::lock_guard lock(mutex_);
    // A copy is returned under the lock, so the caller never sees a buffer that Run is still
    // appending to.
    return received_;
}

bool InstrumentSimulator::WaitForReceived(std::size_t count, std::chrono::milliseconds timeout,
                                          const std::function<void()>& whileWaiting) const
{
    return WaitUntil(
        [&] {
            // whileWaiting runs on every round, outside the lock, before the count is checked.
            if (whileWaiting) whileWaiting();
            std::lock_guard lock(mutex_);
            return received_.size() >= count;
        },
        timeout);
}

void InstrumentSimulator::HangUp()
{
    // After the join, the descriptors are closed under the lock, so LineIsRaw sees -1, and the
    // destructor's later CloseAll finds nothing left to close.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    CloseAll();
}

void InstrumentSimulator::Run()
{
    std::uint8_t chunk[TransferChunkSize];
    while (!stop_) {
        // The line discipline edits bytes until the program has set the line raw.
        const bool raw = LineIsRaw();
        pollfd p{master_, 0, 0};
        {
            std::lock_guard lock(mutex_);
            if (!holdReading_) p.events |= POLLIN;
            if (raw && !outgoing_.empty()) {
                const auto now = std::chrono::steady_clock::now();
                // The deadline is set once per front item. For example, a 50 ms pause asks for
                // POLLOUT only from 50 ms after the item first meets a raw line.
                if (!frontStarted_) {
                    nextSend_ = now + outgoing_.front().pause;
                    frontStarted_ = true;
                }
                if (now >= nextSend_) p.events |= POLLOUT;
            }
        }
        // The short timeout keeps the loop checking stop_ and the send deadline. A timeout or an
        // error simply starts the next pass.
        if (poll(&p, 1, LoopPollMs) <= 0) continue;

        std::lock_guard lock(mutex_);
        if (p.revents & POLLIN) {
            const ssize_t n = read(master_, chunk, sizeof chunk);
            if (n > 0) received_.insert(received_.end(), chunk, chunk + n);
        }
        if ((p.revents & POLLOUT) && !outgoing_.empty()) {
            const Bytes& bytes = outgoing_.front().bytes;
            // A partial write resumes at sentOfFront_ on a later pass.
            const ssize_t n = write(master_, bytes.data() + sentOfFront_, bytes.size() - sentOfFront_);
            if (n > 0) sentOfFront_ += static_cast<std::size_t>(n);
            // Resetting both markers makes the next item start its own pause.
            if (sentOfFront_ == bytes.size()) {
                outgoing_.pop_front();
                sentOfFront_ = 0;
                frontStarted_ = false;
            }
        }
    }
}

// The condition is checked at least once, even with a zero timeout. Pumping events on each round
// lets the program's window side keep working on the calling thread.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        WExeApplication::ProcessEvents();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
}

void RunMessageLoopFor(std::chrono::milliseconds time)
{
    WTimer timer;
    // The timer's handler posts the quit message, which ends the RunMessageLoop call below after
    // about the given time.
    timer.TimerEvent.Connect([](WEventData&) {
        WExeApplication::PostQuitMessage(0);
        return false;
    });
    timer.Start(static_cast<int>(time.count()), false);
    WExeApplication::RunMessageLoop();
}

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time are added together. For example, user 1 s 500000 µs plus system 0 s
    // 700000 µs gives 1 + 1.2 = 2.2 seconds.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Bytes EveryByteValue()
{
    Bytes bytes(256);
    // Byte i holds the value i, from 0 through 255 in order.
    for (int i = 0; i < 256; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return bytes;
}

Bytes PatternBytes(std::size_t count, std::uint8_t seed)
{
    Bytes bytes(count);
    // With seed s, byte 0 is s and byte 1 is 7+s. At i=251 the i/251 term adds 1, giving 1758+s,
    // and the 0xFF mask takes it modulo 256, so 222+s.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + seed + i / 251) & 0xFF);
    return bytes;
}
