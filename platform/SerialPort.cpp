/*
 * Emulates a Windows COM port on a non-blocking terminal descriptor driven by the Qt event loop.
 * Open checks and locks the device, and the constructor wires a read notifier to Fill, which moves
 * device bytes into input_, and a write notifier to Pump. Pump hands output_ to the device and
 * completes the PendingWrite entries in order as their bytes leave. Read, TakeErrors and Write
 * work against those queues and call Fill or Pump themselves for current results. HangUp and Close
 * end the device's use by dropping or failing what is queued, and UpdateNotifiers keeps the
 * notifiers enabled only while there is work and the device is usable.
 */
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>

#include "platform/SerialTermios.h"

namespace {

// A Windows port's queues before SetupComm sizes them.
constexpr std::size_t DefaultQueueSize = 4096;
// Bytes moved per read or write call.
constexpr std::size_t TransferChunkSize = 4096;
// How long a close waits beyond the remaining bytes' time on the wire.
constexpr std::int64_t CloseGraceMs = 1000;
// How often a close looks whether the device has sent what it holds.
constexpr int OutputPollMs = 10;
// The speed assumed for wire times when the terminal reports none.
constexpr DWORD FallbackBaudRate = 9600;

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

WString SystemErrorLine(const char* operation, const std::string& path, int errcode)
{
    return WString::Format("%s: %s: %s", operation, path.c_str(), std::strerror(errcode));
}

// Bytes the device itself still has to send; 0 when it cannot tell.
std::size_t DeviceOutputCount(int fd)
{
    int count = 0;
    if (ioctl(fd, TIOCOUTQ, &count) != 0) return 0;
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

}  // namespace

// EACCES and EPERM are reported as a missing device, like the no-such-device codes; any errno not
// listed becomes ERROR_GEN_FAILURE.
DWORD ErrorFromErrno(int errcode)
{
    switch (errcode) {
    case EBUSY: return ERROR_DEVICE_IN_USE;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EISDIR:
    case EACCES:
    case EPERM: return ERROR_DEVICE_MISSING;
    case ENOMEM: return ERROR_NO_QUEUE_MEMORY;
    default: return ERROR_GEN_FAILURE;
    }
}

// The driver's counters of line errors, where it keeps them (a real UART or
// USB adapter; a pseudo-terminal has none).
struct SerialPort::LineCounters {
    // False when the driver keeps no counters or stopped answering; TakeErrors then reports no
    // line errors.
    bool available = false;
    // The counter values at the previous look; TakeErrors reports a bit for each counter that has
    // changed since.
    serial_icounter_struct last{};
};

std::unique_ptr<SerialPort> SerialPort::Open(const std::string& path, DWORD& error)
{
    // Non-blocking, so the open does not wait for a carrier (nor a FIFO for
    // a writer); never the controlling terminal of this process.
    const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Each failure path below closes fd before returning, so only a returned port owns the
    // descriptor.
    if (fd < 0) {
        const int errcode = errno;
        SerialDiagnostic(SystemErrorLine("CreateFileA()", path, errcode));
        error = ErrorFromErrno(errcode);
        return nullptr;
    }
    // Only a character device is kept, asked of what was opened (the path may
    // name something else by now): a frame must never land in a regular file.
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
        close(fd);
        SerialDiagnostic(WString::Format("CreateFileA(): %s nem soros eszkoz.", path.c_str()));
        error = ERROR_DEVICE_MISSING;
        return nullptr;
    }

    // Close puts these settings back, so the device leaves with the configuration it had before
    // the open.
    termios saved{};
    if (tcgetattr(fd, &saved) != 0) {
        close(fd);
        SerialDiagnostic(WString::Format("CreateFileA(): %s nem soros eszkoz (nem terminal).", path.c_str()));
        error = ERROR_DEVICE_MISSING;
        return nullptr;
    }

    // Exclusive as a Windows port: the lock refuses a second open by anyone
    // (TIOCEXCL alone does not stop a privileged process), TIOCEXCL refuses
    // other programs that do not take the lock.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int errcode = errno;
        close(fd);
        SerialDiagnostic(SystemErrorLine("CreateFileA() flock", path, errcode));
        // EWOULDBLOCK means another descriptor already holds the lock, which is the Windows case
        // of a port in use.
        error = errcode == EWOULDBLOCK ? ERROR_DEVICE_IN_USE : ErrorFromErrno(errcode);
        return nullptr;
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        const int errcode = errno;
        close(fd);
        SerialDiagnostic(SystemErrorLine("CreateFileA() TIOCEXCL", path, errcode));
        error = ErrorFromErrno(errcode);
        return nullptr;
    }

    std::unique_ptr<SerialPort> port(new SerialPort(fd, path, saved));
    return port;
}

SerialPort::SerialPort(int fd, std::string path, const termios& saved)
    : fd_(fd),
      path_(std::move(path)),
      saved_(saved),
      inputCapacity_(DefaultQueueSize),
      counters_(std::make_unique<LineCounters>())
{
    // A baseline taken at open, so the first TakeErrors reports only errors that happened since
    // then.
    if (ioctl(fd_, TIOCGICOUNT, &counters_->last) == 0) {
        counters_->available = true;
    } else {
        const int errcode = errno;
        if (!DeviceLacksHardwareFeature(errcode))
            SerialDiagnostic(SystemErrorLine("CreateFileA() TIOCGICOUNT", path_, errcode));
    }

    // Reading is enabled from the start. The write notifier stays off until output is queued,
    // since a writable terminal would fire it on every loop turn. Both lambdas capture this, which
    // is why Close resets the notifiers before the descriptor is closed.
    readNotifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(readNotifier_.get(), &QSocketNotifier::activated, [this] { Fill(); });
    writeNotifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
    writeNotifier_->setEnabled(false);
    QObject::connect(writeNotifier_.get(), &QSocketNotifier::activated, [this] { Pump(); });
}

SerialPort::~SerialPort()
{
    DWORD error = ERROR_SUCCESS;
    // A close error has no caller to go to here and is dropped.
    Close(error);
}

void SerialPort::Fill()
{
    if (hungUp_ || closed_) return;
    std::uint8_t chunk[TransferChunkSize];
    bool drained = false;
    // Stops once input_ reaches inputCapacity_; UpdateNotifiers then disables the read notifier so
    // the still-readable descriptor does not fire repeatedly.
    while (input_.size() < inputCapacity_) {
        // Caps each read at what the queue can take: with capacity 4096 and 4000 bytes queued, at
        // most 96 bytes are read.
        const std::size_t room = std::min(inputCapacity_ - input_.size(), sizeof chunk);
        const ssize_t n = read(fd_, chunk, room);
        if (n > 0) {
            input_.insert(input_.end(), chunk, chunk + n);
            continue;
        }
        if (n == 0) {  // a raw line with nothing waiting, or a device that hung up
            drained = true;
            break;
        }
        const int errcode = errno;
        if (errcode == EINTR) continue;
        if (errcode == EAGAIN || errcode == EWOULDBLOCK) {
            drained = true;
            break;
        }
        HangUp("read", errcode);
        return;
    }
    // A zero timeout only inspects the current state. POLLHUP, POLLERR or POLLNVAL after an empty
    // read marks the device as gone.
    if (drained) {
        // What read cannot tell apart from an empty line, poll can.
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            HangUp("poll", EIO);
            return;
        }
    }
    UpdateNotifiers();
}

void SerialPort::Pump()
{
    if (hungUp_ || closed_) return;
    std::uint8_t chunk[TransferChunkSize];
    while (!output_.empty()) {
        // The deque is not contiguous, so each round copies up to one chunk into a flat buffer for
        // write.
        const std::size_t n = std::min(output_.size(), sizeof chunk);
        std::copy_n(output_.begin(), n, chunk);
        const ssize_t written = write(fd_, chunk, n);
        if (written < 0) {
            const int errcode = errno;
            if (errcode == EINTR) continue;
            if (errcode == EAGAIN || errcode == EWOULDBLOCK) break;
            HangUp("write", errcode);
            return;
        }
        output_.erase(output_.begin(), output_.begin() + written);
        DWORD handed = static_cast<DWORD>(written);
        // Accepted bytes are charged to pending writes in queue order. For example, with writes of
        // 3 and 5 bytes and 4 bytes accepted, the first completes with InternalHigh 3 and the
        // second has 4 remaining.
        while (handed > 0 && !pending_.empty()) {
            PendingWrite& front = pending_.front();
            const DWORD part = std::min(handed, front.remaining);
            front.remaining -= part;
            handed -= part;
            if (front.remaining == 0) {
                front.overlapped->InternalHigh = front.total;
                front.overlapped->Internal = STATUS_SUCCESS;
                pending_.pop_front();
            }
        }
        // A write that accepts nothing would otherwise repeat forever.
        if (written == 0) break;
    }
    UpdateNotifiers();
}

void SerialPort::HangUp(const char* operation, int errcode)
{
    hungUp_ = true;
    SerialDiagnostic(WString::Format("%s: %s: a kapcsolat megszakadt (%s).", operation, path_.c_str(),
                                     std::strerror(errcode)));
    // Queued output can no longer reach the device, so it is dropped, and each waiting write
    // completes as failed with the bytes it had already handed over.
    output_.clear();
    FailPendingWrites(STATUS_UNSUCCESSFUL);
    // Left on, a notifier of a hung-up device fires for ever.
    UpdateNotifiers();
}

void SerialPort::FailPendingWrites(ULONG_PTR status)
{
    for (PendingWrite& w : pending_) {
        // InternalHigh becomes the bytes of this write the device already accepted: total minus
        // what was still queued.
        w.overlapped->InternalHigh = w.total - w.remaining;
        w.overlapped->Internal = status;
    }
    pending_.clear();
}

void SerialPort::UpdateNotifiers()
{
    const bool usable = !hungUp_ && !closed_;
    // Reading stays off while input_ is full and writing while output_ is empty; both stay off
    // once the device has hung up or been closed.
    if (readNotifier_) readNotifier_->setEnabled(usable && input_.size() < inputCapacity_);
    if (writeNotifier_) writeNotifier_->setEnabled(usable && !output_.empty());
}

std::int64_t SerialPort::OutputWireTimeMs(std::size_t bytes) const
{
    termios now{};
    DWORD baud = 0;
    int bits = 10;
    if (tcgetattr(fd_, &now) == 0) {
        baud = OutputBaudRate(now);
        bits = BitsPerCharacter(now);
    }
    // A speed outside the table reads as 0, and the fallback keeps the division defined.
    if (baud == 0) baud = FallbackBaudRate;
    // Rounds up so a partial millisecond counts as a whole one: 100 bytes at 9600 baud with 10
    // bits each give (1000000 + 9599) / 9600 = 105 ms.
    return (static_cast<std::int64_t>(bytes) * bits * 1000 + baud - 1) / baud;
}

bool SerialPort::WaitForOutput(int timeoutMs)
{
    pollfd p{fd_, POLLOUT, 0};
    return poll(&p, 1, timeoutMs) > 0;
}

bool SerialPort::Close(DWORD& error)
{
    if (closed_) return true;
    if (!hungUp_) {
        // One deadline covers both stages below: the wire time for what this queue and the device
        // still hold, plus the grace period.
        const std::int64_t deadline =
            NowMs() + OutputWireTimeMs(output_.size() + DeviceOutputCount(fd_)) + CloseGraceMs;
        // Each round hands over what the device takes, then waits at most OutputPollMs for room.
        // It stops when the queue is empty, the device hangs up or the deadline passes.
        for (Pump(); !hungUp_ && !output_.empty(); Pump()) {
            const std::int64_t left = deadline - NowMs();
            if (left <= 0) break;
            WaitForOutput(static_cast<int>(std::min<std::int64_t>(left, OutputPollMs)));
        }
        while (!hungUp_ && DeviceOutputCount(fd_) > 0 && NowMs() < deadline) poll(nullptr, 0, OutputPollMs);
        const std::size_t left = hungUp_ ? 0 : output_.size() + DeviceOutputCount(fd_);
        if (left > 0) {
            // Output not sent by the deadline is thrown away both in the device and here, so the
            // close does not hang on a blocked line.
            tcflush(fd_, TCOFLUSH);
            SerialDiagnostic(WString::Format("CloseHandle(): %s: %zu byte nem ment ki idoben, eldobtam.",
                                             path_.c_str(), left));
            output_.clear();
        }
    }
    // Writes still waiting complete as cancelled before the notifiers go, so no OVERLAPPED stays
    // pending after the close.
    FailPendingWrites(STATUS_CANCELLED);
    closed_ = true;
    readNotifier_.reset();
    writeNotifier_.reset();

    // A hung-up device gets neither its settings restored nor its exclusive mode lifted. Closing
    // the descriptor below also releases the flock lock.
    if (!hungUp_) {
        if (tcsetattr(fd_, TCSANOW, &saved_) != 0) {
            const int errcode = errno;
            SerialDiagnostic(SystemErrorLine("CloseHandle() tcsetattr", path_, errcode));
        }
        ioctl(fd_, TIOCNXCL);
    }
    // closed_ is already set, so after a failing close a second call returns true without touching
    // the descriptor.
    if (close(fd_) != 0) {
        const int errcode = errno;
        SerialDiagnostic(SystemErrorLine("CloseHandle()", path_, errcode));
        error = ErrorFromErrno(errcode);
        return false;
    }
    return true;
}

bool SerialPort::SetQueueSizes(DWORD inQueue, DWORD outQueue, DWORD& error)
{
    // outQueue is only checked for zero; the output queue has no limit.
    if (inQueue == 0 || outQueue == 0) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    // For example, with 100 bytes queued, a new size of 50 is refused and the capacity stays as it
    // was.
    if (inQueue < input_.size()) {
        // Windows keeps what the old queue held; so does this one.
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    // A larger capacity re-enables a read notifier that a full queue had switched off.
    inputCapacity_ = inQueue;
    UpdateNotifiers();
    return true;
}

bool SerialPort::GetState(DCB& dcb, DWORD& error)
{
    if (hungUp_) {
        error = ERROR_DEVICE_MISSING;
        return false;
    }
    termios now{};
    if (tcgetattr(fd_, &now) != 0) {
        const int errcode = errno;
        error = ErrorFromErrno(errcode);
        return false;
    }
    // The line format comes from the terminal settings; the DTR and RTS fields come from the modem
    // lines below.
    TermiosToDcb(now, dcb);
    int lines = 0;
    const bool known = GetModemLines(fd_, lines);
    // When the lines cannot be read, both are reported enabled. CRTSCTS in the settings turns RTS
    // into handshake whatever the line shows.
    const DWORD dtr = !known || (lines & TIOCM_DTR) ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
    DWORD rts = !known || (lines & TIOCM_RTS) ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
    if (now.c_cflag & CRTSCTS) rts = RTS_CONTROL_HANDSHAKE;
    dcb.Flags = (dcb.Flags & ~(DcbFlag::DtrControlMask | DcbFlag::RtsControlMask)) |
                (dtr << DcbFlag::DtrControlShift) | (rts << DcbFlag::RtsControlShift);
    return true;
}

bool SerialPort::SetState(const DCB& dcb, DWORD& error)
{
    if (hungUp_) {
        error = ERROR_DEVICE_MISSING;
        return false;
    }
    // Starting from the current settings keeps whatever DcbToTermios does not set.
    termios wanted{};
    if (tcgetattr(fd_, &wanted) != 0) {
        const int errcode = errno;
        error = ErrorFromErrno(errcode);
        return false;
    }
    const DWORD refused = DcbToTermios(dcb, wanted);
    if (refused != ERROR_SUCCESS) {
        error = refused;
        return false;
    }
    if (tcsetattr(fd_, TCSANOW, &wanted) != 0) {
        const int errcode = errno;
        SerialDiagnostic(SystemErrorLine("SetCommState() tcsetattr", path_, errcode));
        // EINVAL from tcsetattr is taken as a speed the driver refuses.
        error = errcode == EINVAL ? ERROR_BAUD_REFUSED : ErrorFromErrno(errcode);
        return false;
    }
    // tcsetattr succeeds when any of the settings took; the speed is the one a
    // device refuses.
    termios now{};
    if (tcgetattr(fd_, &now) == 0 && cfgetospeed(&now) != cfgetospeed(&wanted)) {
        error = ERROR_BAUD_REFUSED;
        return false;
    }

    // Every mode except disable raises the line; SetModemLine treats a device without modem lines
    // as success.
    const bool dtrOn = dcb.DtrControl() != DTR_CONTROL_DISABLE;
    const bool rtsOn = dcb.RtsControl() != RTS_CONTROL_DISABLE;
    for (const auto& [line, on] : {std::pair{TIOCM_DTR, dtrOn}, std::pair{TIOCM_RTS, rtsOn}}) {
        const int errcode = SetModemLine(fd_, line, on);
        if (errcode != 0) {
            SerialDiagnostic(SystemErrorLine("SetCommState() modem", path_, errcode));
            error = ErrorFromErrno(errcode);
            return false;
        }
    }
    return true;
}

bool SerialPort::TakeErrors(DWORD& errors, COMSTAT& status, DWORD& error)
{
    // Fill runs first, so cbInQue includes bytes that arrived since the last event loop turn and a
    // hang-up is noticed.
    Fill();
    errors = 0;
    // Bytes that came before a hang-up are still counted until they are read.
    if (hungUp_ && input_.empty()) {
        error = ERROR_DEVICE_MISSING;
        return false;
    }
    if (counters_->available && !hungUp_) {
        serial_icounter_struct now{};
        if (ioctl(fd_, TIOCGICOUNT, &now) == 0) {
            const serial_icounter_struct& was = counters_->last;
            // Any change in a counter since the previous call sets its bit, however many errors it
            // counts. last then moves on, so each error is reported once.
            if (now.frame != was.frame) errors |= CE_FRAME;
            if (now.overrun != was.overrun) errors |= CE_OVERRUN;
            if (now.parity != was.parity) errors |= CE_RXPARITY;
            if (now.brk != was.brk) errors |= CE_BREAK;
            if (now.buf_overrun != was.buf_overrun) errors |= CE_RXOVER;
            counters_->last = now;
        } else {
            const int errcode = errno;
            if (!DeviceLacksHardwareFeature(errcode))
                SerialDiagnostic(SystemErrorLine("ClearCommError() TIOCGICOUNT", path_, errcode));
            // After a failed query the counters are not asked again, and later calls report no
            // line errors.
            counters_->available = false;
        }
    }
    status.Flags = 0;
    status.cbInQue = static_cast<DWORD>(input_.size());
    status.cbOutQue = static_cast<DWORD>(output_.size());
    return true;
}

bool SerialPort::Read(void* buffer, DWORD count, DWORD& read, DWORD& error)
{
    Fill();
    // After a hang-up the bytes that came before it are still read; only a
    // read when none is left fails.
    if (hungUp_ && input_.empty()) {
        error = ERROR_DEVICE_MISSING;
        return false;
    }
    // A count of 0 succeeds with read 0. With fewer bytes queued than count, it returns what there
    // is without waiting.
    const std::size_t n = std::min<std::size_t>(count, input_.size());
    std::copy_n(input_.begin(), n, static_cast<std::uint8_t*>(buffer));
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(n));
    read = static_cast<DWORD>(n);
    // Freed room re-enables a read notifier that a full queue had switched off.
    UpdateNotifiers();
    return true;
}

bool SerialPort::DiscardInput(DWORD& error)
{
    // Queued input is dropped even when the device has hung up, so the next Read fails at once.
    input_.clear();
    if (hungUp_) {
        error = ERROR_DEVICE_MISSING;
        return false;
    }
    // What the device holds goes too, or it would refill the queue at once;
    // then whatever reached the device meanwhile, which the read notifier
    // would otherwise bring in on this same turn of the event loop.
    if (tcflush(fd_, TCIFLUSH) != 0) {
        const int errcode = errno;
        if (!DeviceLacksHardwareFeature(errcode))
            SerialDiagnostic(SystemErrorLine("PurgeComm() tcflush", path_, errcode));
    }
    std::uint8_t scratch[TransferChunkSize];
    // Reads until the device has nothing left and throws the bytes away.
    for (;;) {
        const ssize_t n = ::read(fd_, scratch, sizeof scratch);
        if (n > 0) continue;
        if (n == 0) break;
        const int errcode = errno;
        if (errcode == EINTR) continue;
        if (errcode == EAGAIN || errcode == EWOULDBLOCK) break;
        HangUp("read", errcode);
        error = ERROR_DEVICE_MISSING;
        return false;
    }
    UpdateNotifiers();
    return true;
}

bool SerialPort::Write(const void* buffer, DWORD count, DWORD& written, OVERLAPPED* overlapped, DWORD& error)
{
    written = 0;
    if (hungUp_) {
        error = ERROR_DEVICE_MISSING;
        return false;
    }
    overlapped->InternalHigh = 0;
    // A zero-length write completes at once without touching the queues.
    if (count == 0) {
        overlapped->Internal = STATUS_SUCCESS;
        return true;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    try {
        output_.insert(output_.end(), bytes, bytes + count);
    } catch (const std::bad_alloc&) {
        error = ERROR_NO_QUEUE_MEMORY;
        return false;
    }
    // If the PendingWrite cannot be stored, the bytes just appended are taken off again, so
    // output_ and pending_ keep describing the same bytes.
    try {
        pending_.push_back({overlapped, count, count});
    } catch (const std::bad_alloc&) {
        output_.erase(output_.end() - count, output_.end());
        error = ERROR_NO_QUEUE_MEMORY;
        return false;
    }
    overlapped->Internal = STATUS_PENDING;
    // Pump may complete this write, leave it queued behind earlier writes or the device's limit,
    // or fail it through HangUp; Internal tells which.
    Pump();
    if (overlapped->Internal == STATUS_SUCCESS) {
        written = count;
        return true;
    }
    if (overlapped->Internal == STATUS_PENDING) {
        error = ERROR_IO_PENDING;
        return false;
    }
    // Only HangUp sets another status here, with the bytes handed over so far in InternalHigh.
    error = ERROR_DEVICE_MISSING;
    return false;
}
