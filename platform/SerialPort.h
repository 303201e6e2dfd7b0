// One open terminal device with the queues of a Windows COM port: the input
// queue is filled from the device on the event loop, the output queue is handed
// to the device on the event loop.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/Win32Serial.h"

class QSocketNotifier;

// Writes one diagnostic line to the sink set by SetSerialDiagnosticSink.
void SerialDiagnostic(const WString& line);

// The last-error code of a failing system call's errno.
DWORD ErrorFromErrno(int errcode);

class SerialPort {
public:
    // Opens path read-write, non-blocking, without becoming its controlling
    // terminal, exclusively; it must be a terminal. Null and error set on failure.
    static std::unique_ptr<SerialPort> Open(const std::string& path, DWORD& error);
    ~SerialPort();  // Close() when not done
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Hands the rest of the output queue to the device for at most its time on
    // the wire plus a second, then discards what is left, restores the
    // terminal's settings and closes the device.
    bool Close(DWORD& error);

    bool SetQueueSizes(DWORD inQueue, DWORD outQueue, DWORD& error);
    bool GetState(DCB& dcb, DWORD& error);
    bool SetState(const DCB& dcb, DWORD& error);
    // The error bits since the last call and the queue counts. After a
    // hang-up it fails once the bytes that came before it are read.
    bool TakeErrors(DWORD& errors, COMSTAT& status, DWORD& error);
    // Takes at most count queued bytes; after a hang-up the bytes that came
    // before it, and fails when none is left.
    bool Read(void* buffer, DWORD count, DWORD& read, DWORD& error);
    // Empties the input queue and what the device holds of input.
    bool DiscardInput(DWORD& error);
    // Queues count bytes and hands what the device takes at once. Returns true
    // when all were handed over; false with ERROR_IO_PENDING when the rest
    // waits in the queue (overlapped->Internal STATUS_PENDING until it is gone).
    bool Write(const void* buffer, DWORD count, DWORD& written, OVERLAPPED* overlapped, DWORD& error);

    const std::string& Path() const { return path_; }

private:
    SerialPort(int fd, std::string path, const termios& saved);

    // Moves what the device has into the input queue, until it has no more or
    // the queue is full; notices a hang-up.
    void Fill();
    // Hands the output queue to the device until it takes no more.
    void Pump();
    void HangUp(const char* operation, int errcode);
    void FailPendingWrites(ULONG_PTR status);
    void UpdateNotifiers();
    bool WaitForOutput(int timeoutMs);
    std::int64_t OutputWireTimeMs(std::size_t bytes) const;

    struct PendingWrite {
        OVERLAPPED* overlapped;
        DWORD total;
        DWORD remaining;  // bytes of this write still in the output queue
    };

    int fd_;
    std::string path_;
    termios saved_;
    std::deque<std::uint8_t> input_;
    std::size_t inputCapacity_;
    std::deque<std::uint8_t> output_;  // grows to hold a whole write, as a Windows overlapped write
    std::deque<PendingWrite> pending_;
    bool hungUp_ = false;
    bool closed_ = false;
    struct LineCounters;
    std::unique_ptr<LineCounters> counters_;
    std::unique_ptr<QSocketNotifier> readNotifier_;
    std::unique_ptr<QSocketNotifier> writeNotifier_;
};
