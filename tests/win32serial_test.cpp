// The Win32 serial calls over a pseudo-terminal: device names, exclusive open,
// the raw line, the queues, pending writes, hang-up and close.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/SerialDefinition.h"
#include "platform/SerialDeviceName.h"
#include "platform/Win32Serial.h"
#include "support/InstrumentSimulator.h"
#include "support/TempFolder.h"

namespace {

// Opens the named port with no sharing (share mode 0) and overlapped I/O. On failure it returns
// INVALID_HANDLE_VALUE and leaves the reason for GetLastError, which the tests below read straight
// after.
HANDLE OpenPort(const char* name)
{
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED,
                       nullptr);
}

// Opens COM1 and sets it up as the serial link does.
HANDLE OpenRawPort(DWORD baud = 9600)
{
    // COM1 resolves as ComPortDevicePath does: the KDV520_COM1 variable if it is set and not
    // empty, else the ttyS device numbered one lower.
    HANDLE handle = OpenPort("\\\\.\\COM1");
    if (handle == INVALID_HANDLE_VALUE) return handle;
    DCB dcb;
    // The steps only report failures through EXPECT and still return the handle, so the caller's
    // ASSERT_NE passes. A failed setup then shows up as a failed expectation rather than an abort.
    EXPECT_TRUE(SetupComm(handle, 30000, 4096));
    EXPECT_TRUE(GetCommState(handle, &dcb));
    // GetCommState runs first, so any field the string does not name keeps the port's current
    // value. For example, baud 115200 builds "baud=115200 parity=N data=8 stop=1".
    const std::string definition = "baud=" + std::to_string(baud) + " parity=N data=8 stop=1";
    EXPECT_TRUE(BuildCommDCBA(definition.c_str(), &dcb));
    EXPECT_TRUE(SetCommState(handle, &dcb));
    return handle;
}

// ClearCommError both reports and clears the error flags. Returning 0 when the call fails makes a
// hung-up port look like an empty queue instead of aborting the caller.
DWORD QueuedCount(HANDLE handle)
{
    DWORD errors = 0;
    COMSTAT status;
    if (!ClearCommError(handle, &errors, &status)) return 0;
    return status.cbInQue;
}

// Polls QueuedCount until at least count bytes wait, or gives false once the timeout (5 s by
// default) has passed.
bool WaitForQueued(HANDLE handle, DWORD count, std::chrono::milliseconds timeout = 5s)
{
    return WaitUntil([&] { return QueuedCount(handle) >= count; }, timeout);
}

// The bytes are expected to be queued already, so the overlapped read must complete at once. The
// buffer is cut to what was read, so asking for 100 when 40 wait gives 40 bytes.
Bytes ReadQueued(HANDLE handle, DWORD count)
{
    Bytes bytes(count);
    OVERLAPPED overlapped;
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(handle, bytes.data(), count, &read, &overlapped));
    bytes.resize(read);
    return bytes;
}

// Collects the layer's diagnostic lines while alive.
struct DiagnosticLines {
    std::vector<std::string> lines;
    DiagnosticLines()
    {
        // Each line is kept as a std::string. The destructor sets an empty sink, so the layer
        // stops calling a lambda that holds this object's pointer.
        SetSerialDiagnosticSink([this](const WString& line) { lines.push_back(line.Std()); });
    }
    ~DiagnosticLines() { SetSerialDiagnosticSink({}); }
    // Matches a substring of any line, so a path or word inside a longer message counts.
    bool Contains(const std::string& part) const
    {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(SerialDeviceName, OnlyComNamesStandForADevice)
{
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"COM1", 1},          {"\\\\.\\COM1", 1}, {"\\\\.\\com2", 2}, {"cOm10", 10},   {"COM256", 256},
        {"COM0", {}},         {"COM01", {}},      {"COM", {}},        {"COM257", {}},  {"COM1;x", {}},
        {"COM1 ", {}},        {" COM1", {}},      {"/dev/sda", {}},   {"../x", {}},    {"\\\\.\\/dev/ttyS0", {}},
        {"\\\\.\\COM1x", {}}, {"", {}},           {"COM-1", {}},      {"COM99999999999", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ComPortNumber(c.name), c.number) << c.name;
}

// An unset or empty variable falls back to ttyS numbered one lower, so COM7 gives ttyS6. The
// variable is removed at the end so later tests see the default.
TEST(SerialDeviceName, EnvironmentNamesTheDeviceElseTtyS)
{
    unsetenv("KDV520_COM7");
    EXPECT_EQ(ComPortDevicePath(7), "/dev/ttyS6");
    setenv("KDV520_COM7", "/dev/ttyUSB0", 1);
    EXPECT_EQ(ComPortDevicePath(7), "/dev/ttyUSB0");
    setenv("KDV520_COM7", "", 1);
    EXPECT_EQ(ComPortDevicePath(7), "/dev/ttyS6");
    unsetenv("KDV520_COM7");
}

TEST(SerialDefinition, ParsesThePortParameters)
{
    DCB dcb;
    // The flow-control flags and AbortOnError are preset, so the check below shows which bits the
    // parser clears and which it keeps.
    dcb.Flags = DcbFlag::OutX | DcbFlag::InX | DcbFlag::OutxCtsFlow | DcbFlag::AbortOnError;
    ASSERT_EQ(ParseCommDefinition("baud=9600 parity=N data=8 stop=1", dcb), ERROR_SUCCESS);
    EXPECT_EQ(dcb.BaudRate, 9600u);
    EXPECT_EQ(dcb.Parity, NOPARITY);
    EXPECT_EQ(dcb.ByteSize, 8);
    EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
    // Flow control off unless asked for; other flags left as they were.
    EXPECT_EQ(dcb.Flags, DcbFlag::Binary | DcbFlag::AbortOnError | (DTR_CONTROL_ENABLE << DcbFlag::DtrControlShift) |
                             (RTS_CONTROL_ENABLE << DcbFlag::RtsControlShift));

    // Keys and the parity letter are read in any case. "octs=on" turns on CTS output flow, and
    // "rts=hs" selects RTS handshake.
    ASSERT_EQ(ParseCommDefinition("BAUD=19200 parity=e data=7 stop=2 octs=on rts=hs", dcb), ERROR_SUCCESS);
    EXPECT_EQ(dcb.BaudRate, 19200u);
    EXPECT_EQ(dcb.Parity, EVENPARITY);
    // A parity other than N also sets the parity-check flag.
    EXPECT_TRUE(dcb.Flags & DcbFlag::Parity);
    EXPECT_EQ(dcb.ByteSize, 7);
    EXPECT_EQ(dcb.StopBits, TWOSTOPBITS);
    EXPECT_TRUE(dcb.Flags & DcbFlag::OutxCtsFlow);
    EXPECT_EQ(dcb.RtsControl(), RTS_CONTROL_HANDSHAKE);

    // The cases cover an empty string, a missing or non-numeric value, an out-of-range value, an
    // unknown key and a pair without '='. Each is refused and must leave the structure untouched:
    // the 1234 set beforehand has to survive.
    for (const char* bad : {"", "baud=", "baud=x", "parity=Q", "data=9", "stop=3", "speed=9600", "baud 9600",
                            "dtr=tg"}) {
        DCB before;
        before.BaudRate = 1234;
        EXPECT_EQ(ParseCommDefinition(bad, before), ERROR_INVALID_PARAMETER) << bad;
        EXPECT_EQ(before.BaudRate, 1234u) << bad;
    }
}

TEST(Win32Serial, WhatIsNotATerminalFailsLikeAMissingDevice)
{
    const std::string path = ::testing::TempDir() + "kdv520-not-a-port";
    // Removing the file first makes this case a path that does not exist.
    std::remove(path.c_str());
    setenv("KDV520_COM1", path.c_str(), 1);
    EXPECT_EQ(OpenPort("\\\\.\\COM1"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_MISSING);

    // A regular file with content must be refused and named in the log. Its content must read back
    // unchanged, so the failed open neither truncates nor writes it.
    std::ofstream(path) << "keep";
    DiagnosticLines diagnostics;
    EXPECT_EQ(OpenPort("\\\\.\\COM1"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_MISSING);
    EXPECT_TRUE(diagnostics.Contains(path)) << "the log line names the path";
    std::stringstream content;
    content << std::ifstream(path).rdbuf();
    EXPECT_EQ(content.str(), "keep");

    // A character device that is no terminal.
    setenv("KDV520_COM1", "/dev/null", 1);
    // A character device that is no terminal gets the same error as a missing path.
    EXPECT_EQ(OpenPort("\\\\.\\COM1"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_MISSING);
    // A FIFO (opened without waiting for a writer, then refused) and a folder.
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0666), 0);
    for (const std::string& other : {folder.File("fifo"), folder.Path().string()}) {
        SCOPED_TRACE(other);
        setenv("KDV520_COM1", other.c_str(), 1);
        EXPECT_EQ(OpenPort("\\\\.\\COM1"), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_DEVICE_MISSING);
    }
    // The variable is dropped so later tests get the default COM1 device again.
    unsetenv("KDV520_COM1");
    std::remove(path.c_str());

    // A name that is not a COM name is refused with the same error, without touching the path it
    // spells.
    EXPECT_EQ(OpenPort("\\\\.\\../x"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_MISSING);
}

TEST(Win32Serial, PortIsExclusiveAndItsSettingsComeBackAtClose)
{
    InstrumentSimulator instrument;
    HANDLE handle = OpenRawPort();
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(instrument.LineIsRaw());

    // While the first handle is open, a second open of the same port fails with
    // ERROR_DEVICE_IN_USE.
    EXPECT_EQ(OpenPort("\\\\.\\COM1"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_IN_USE);

    EXPECT_TRUE(CloseHandle(handle));
    // Closing puts the terminal's earlier settings back. A second close of the same handle is
    // refused.
    EXPECT_FALSE(instrument.LineIsRaw());
    EXPECT_FALSE(CloseHandle(handle));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // Reopening succeeds, so closing also gave up the exclusive hold.
    handle = OpenRawPort();
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(handle));
}

TEST(Win32Serial, StateReadsBackAndARefusedSpeedIsNamed)
{
    InstrumentSimulator instrument;
    HANDLE handle = OpenRawPort();
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    DCB dcb;
    ASSERT_TRUE(GetCommState(handle, &dcb));
    EXPECT_EQ(dcb.BaudRate, 9600u);
    EXPECT_EQ(dcb.ByteSize, 8);
    EXPECT_EQ(dcb.Parity, NOPARITY);
    EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
    EXPECT_FALSE(dcb.Flags & (DcbFlag::OutxCtsFlow | DcbFlag::OutX | DcbFlag::InX));

    // The serial link's own flags: DTR off, RTS on; a pseudo-terminal has no
    // modem lines, which is no failure.
    dcb.Flags = (dcb.Flags & DcbFlag::AllButLineControls) | DcbFlag::RtsEnabled;
    // The link's DTR off, RTS on settings must succeed even though the device has no modem lines.
    EXPECT_TRUE(SetCommState(handle, &dcb));

    // 12345 is no speed the port accepts, so SetCommState fails and names the reason.
    dcb.BaudRate = 12345;
    EXPECT_FALSE(SetCommState(handle, &dcb));
    EXPECT_EQ(GetLastError(), ERROR_BAUD_REFUSED);
    EXPECT_TRUE(CloseHandle(handle));
}

TEST(Win32Serial, WholeLongTransferIsCountedAndEveryByteValuePasses)
{
    InstrumentSimulator instrument;
    HANDLE handle = OpenRawPort();
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    // Longer than the terminal's own buffer, which reports at most 4095.
    Bytes transfer = EveryByteValue();
    // The pattern fills the rest after the byte values, so the total is exactly 6000. That is more
    // than the terminal's 4095, so the layer has to hold the surplus itself within the 30000-byte
    // queue set at open.
    const Bytes pattern = PatternBytes(6000 - transfer.size());
    transfer.insert(transfer.end(), pattern.begin(), pattern.end());
    instrument.Send(transfer);
    ASSERT_TRUE(WaitForQueued(handle, 6000));
    EXPECT_EQ(QueuedCount(handle), 6000u);
    EXPECT_EQ(ReadQueued(handle, 6000), transfer);
    // The read must empty the queue completely.
    EXPECT_EQ(QueuedCount(handle), 0u);
    EXPECT_TRUE(CloseHandle(handle));
}

TEST(Win32Serial, FullInputQueueRestsUntilRead)
{
    InstrumentSimulator instrument;
    HANDLE handle = OpenRawPort();
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    // The input queue is shrunk after open. Of 300 bytes sent, only 100 may be queued, and the
    // rest must wait rather than be dropped.
    ASSERT_TRUE(SetupComm(handle, 100, 4096));
    const Bytes transfer = PatternBytes(300);
    instrument.Send(transfer);
    ASSERT_TRUE(WaitForQueued(handle, 100));
    WaitUntil([] { return false; }, 50ms);  // the event loop runs; the queue stays full
    EXPECT_EQ(QueuedCount(handle), 100u);

    Bytes received;
    while (received.size() < transfer.size()) {
        // Reads at most 100 at a time, so at least three rounds are needed. A timeout breaks the
        // loop, so a lost byte fails the comparison instead of hanging the test.
        if (!WaitForQueued(handle, 1)) break;
        const Bytes part = ReadQueued(handle, 100);
        received.insert(received.end(), part.begin(), part.end());
    }
    EXPECT_EQ(received, transfer);
    EXPECT_TRUE(CloseHandle(handle));
}

TEST(Win32Serial, WritePendsWhileTheDeviceIsFullAndFinishesWhole)
{
    InstrumentSimulator instrument;
    HANDLE handle = OpenRawPort();
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    // With the simulator not reading, a 200000-byte write cannot finish, so WriteFile returns
    // false with ERROR_IO_PENDING.
    instrument.HoldReading(true);
    const Bytes frame = PatternBytes(200000, 3);
    OVERLAPPED overlapped;
    DWORD written = 0;
    ASSERT_FALSE(WriteFile(handle, frame.data(), static_cast<DWORD>(frame.size()), &written, &overlapped));
    EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
    EXPECT_EQ(overlapped.Internal, STATUS_PENDING);

    // The caller's buffer may go: the layer copied it.
    instrument.HoldReading(false);
    // The layer reports completion in Internal and InternalHigh, which the test polls for up to 10
    // s.
    EXPECT_TRUE(WaitUntil([&] { return overlapped.Internal != STATUS_PENDING; }, 10s));
    EXPECT_EQ(overlapped.Internal, STATUS_SUCCESS);
    EXPECT_EQ(overlapped.InternalHigh, frame.size());
    ASSERT_TRUE(instrument.WaitForReceived(frame.size()));
    EXPECT_EQ(instrument.Received(), frame);

    OVERLAPPED small;
    const Bytes every = EveryByteValue();
    // With the device reading again, a small write completes at once. Its 256 bytes must arrive
    // after the whole frame, in order.
    EXPECT_TRUE(WriteFile(handle, every.data(), static_cast<DWORD>(every.size()), &written, &small));
    EXPECT_EQ(written, every.size());
    ASSERT_TRUE(instrument.WaitForReceived(frame.size() + every.size()));
    const Bytes all = instrument.Received();
    EXPECT_EQ(Bytes(all.begin() + static_cast<std::ptrdiff_t>(frame.size()), all.end()), every);
    EXPECT_TRUE(CloseHandle(handle));
}

TEST(Win32Serial, CloseGivesAStuckWriteItsWireTimeThenDiscardsIt)
{
    InstrumentSimulator instrument;
    HANDLE handle = OpenRawPort(115200);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    instrument.HoldReading(true);
    const Bytes frame = PatternBytes(30000, 5);
    OVERLAPPED overlapped;
    DWORD written = 0;
    ASSERT_FALSE(WriteFile(handle, frame.data(), static_cast<DWORD>(frame.size()), &written, &overlapped));
    DWORD errors = 0;
    COMSTAT status;
    ASSERT_TRUE(ClearCommError(handle, &errors, &status));
    // Each byte takes 10 bits on the wire (start, 8 data, stop). If all 30000 bytes are still
    // queued, that is 30000 × 10 / 115200 ≈ 2.6 s.
    const double wireSeconds = status.cbOutQue * 10.0 / 115200;

    DiagnosticLines diagnostics;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(CloseHandle(handle));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Close must wait out the wire time plus at least 0.9 s but no more than 2.0 s extra. Only
    // then does it cancel the write with STATUS_CANCELLED.
    EXPECT_GE(seconds, wireSeconds + 0.9);
    EXPECT_LE(seconds, wireSeconds + 2.0);
    EXPECT_EQ(overlapped.Internal, STATUS_CANCELLED);
    EXPECT_TRUE(diagnostics.Contains("eldobtam")) << "the discarded bytes are logged";
}

TEST(Win32Serial, HangUpStopsTheQueueWithoutSpinning)
{
    auto instrument = std::make_unique<InstrumentSimulator>();
    HANDLE handle = OpenRawPort();
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    DiagnosticLines diagnostics;
    instrument->HangUp();
    EXPECT_TRUE(WaitUntil([&] {
        DWORD errors = 0;
        COMSTAT status;
        // The test waits until the layer notices the hang-up, which shows when ClearCommError
        // starts failing.
        return !ClearCommError(handle, &errors, &status);
    }));
    Bytes buffer(10);
    OVERLAPPED overlapped;
    DWORD read = 0;
    EXPECT_FALSE(ReadFile(handle, buffer.data(), 10, &read, &overlapped));
    EXPECT_FALSE(WriteFile(handle, buffer.data(), 10, &read, &overlapped));
    // After the hang-up both reads and writes fail, and the write reports ERROR_DEVICE_MISSING.
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_MISSING);

    // A notifier left on would fire for ever.
    const double before = ProcessorSeconds();
    RunMessageLoopFor(500ms);
    // 500 ms of message loop may use under 0.2 s of processor time, so nothing may keep firing
    // after the hang-up.
    EXPECT_LT(ProcessorSeconds() - before, 0.2);
    EXPECT_TRUE(CloseHandle(handle));

    // The device comes back under the same name.
    instrument.reset();
    instrument = std::make_unique<InstrumentSimulator>();
    handle = OpenRawPort();
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    instrument->Send(EveryByteValue());
    EXPECT_TRUE(WaitForQueued(handle, 256));
    EXPECT_TRUE(CloseHandle(handle));
}

// The main window's link is a static object made before the first port is
// opened; when the program exits with the port still open (its window's end
// never ran), the link closes the handle after every static made later is
// gone.
TEST(Win32Serial, HandleClosedByAnEarlierStaticObjectAtExit)
{
    struct ClosesAtExit {
        HANDLE handle = INVALID_HANDLE_VALUE;
        ~ClosesAtExit()
        {
            // _Exit ends the process at once with code 2, so the parent can tell a failed close
            // from a normal exit.
            if (handle != INVALID_HANDLE_VALUE && !CloseHandle(handle)) std::_Exit(2);
        }
    };
    // EXPECT_EXIT runs the block in a child process. Exit code 0 means the open succeeded and the
    // close during static destruction worked; 3 means the open failed and 2 means the close
    // failed.
    EXPECT_EXIT(
        {
            InstrumentSimulator instrument;
            static ClosesAtExit link;
            link.handle = OpenRawPort();
            if (link.handle == INVALID_HANDLE_VALUE) std::_Exit(3);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
