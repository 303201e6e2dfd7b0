// The program's one connection to the instrument: a COM port opened for
// overlapped input and output, 9600 baud, 8 data bits, no parity, 1 stop bit,
// DTR off and RTS on, no hardware flow control. It never waits: a read takes
// only the bytes already queued, a write is started and not awaited.
//
// The port comes from the settings file (ProgramFolder + SettingsFileName,
// section "port", key "comport", default "COM1"), read at every open.
#pragma once

#include <cstdint>

#include "platform/WObject.h"
#include "platform/WString.h"
#include "platform/Win32Serial.h"

class Serial : public WObject {
public:
    Serial();
    // Closes a port still open, without a log line: a write the layer still
    // pumps would otherwise report into this object after it has gone.
    ~Serial() override;

    // Opens and configures the port named in the settings file.
    bool Open();
    bool Close();
    // The port name becomes "\\.\" + name; Open replaces it from the settings file.
    bool SetPortName(const WString& name);
    // Reads at most maximum of the waiting bytes: their number (0 when none
    // waited), or -1.
    std::int32_t Read(void* buffer, std::uint32_t maximum);
    // Drops every waiting byte, also those the device still holds.
    bool FlushInput();
    // The number of bytes waiting in the input queue; 0 also on failure.
    std::uint32_t bytesInQueue();
    // Starts sending and tells the user the outcome in a message box (none when
    // the port is closed or count is 0 or less). The port queues its own copy
    // of the bytes as the write starts (WriteFile): the caller may build its
    // next frame in the same buffer at once, and a write refused while this
    // one is pending leaves this one's bytes alone.
    bool Write(const void* buffer, std::int32_t count);
    // Sets the last error text from the system's last error code; false.
    bool SetErrorFromLastError();

    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }

    HANDLE handle = INVALID_HANDLE_VALUE;
    COMSTAT status;              // of the last bytesInQueue
    OVERLAPPED readOverlapped;   // cleared before each read or flush
    OVERLAPPED writeOverlapped;  // Internal STATUS_PENDING: the last write goes on
    WString portName = "\\\\.\\COM1";
    WString initString = "baud=9600 parity=N data=8 stop=1";
    WString lastError;
    std::uint32_t inQueueSize = 30000;
    std::uint32_t outQueueSize = 4096;

private:
    bool setBaud();
    void CloseAfterFailure();
};

// The log line of a port's error word: "<port> hiba: " and the names of the
// set bits, or "változott a soros vonali kapcsolat" for a break or framing
// error; empty when no known bit is set.
WString CommErrorLogLine(const WString& portName, DWORD errors);

// The last error text of a last-error code.
const char* LastErrorText(std::int32_t code);
