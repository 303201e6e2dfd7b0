/*
 * Wraps a Win32 serial port. Open builds the device path from the stored port setting, opens it
 * exclusively for overlapped use, sizes its queues and applies the init string. Read, FlushInput
 * and Write then work on that handle, and each refuses when the port is not open. bytesInQueue
 * collects the line's error bits through ClearCommError and logs them with CommErrorLogLine.
 * Failures leave a text in lastError, taken from LastErrorText for system codes.
 */
#include "link/Serial.h"

#include "common/Messages.h"
#include "common/PortSetting.h"

namespace {

// setBaud keeps every flag BuildCommDCBA set except the flow and line
// controls, which it clears, and then turns RTS on (DTR stays off): the
// instrument's cable expects exactly these lines.
static_assert(DcbFlag::AllButLineControls == 0xCF83);
static_assert(DcbFlag::RtsEnabled == 0x1000);

// Each name ends in a space so the names join into one list; the table's order is the order they
// appear in the line.
struct ErrorBitName {
    DWORD bit;
    const char* name;
};

constexpr ErrorBitName ErrorBitNames[] = {
    {CE_MODE, "CE_MODE "},         {CE_BREAK, "CE_BREAK "},   {CE_FRAME, "CE_FRAME "},
    {CE_IOE, "CE_IOE "},           {CE_OVERRUN, "CE_OVERRUN "}, {CE_RXOVER, "CE_RXOVER "},
    {CE_RXPARITY, "CE_RXPARITY "}, {CE_TXFULL, "CE_TXFULL "}, {CE_DNS, "CE_DNS "},
    {CE_OOP, "CE_OOP "},           {CE_PTO, "CE_PTO "},
};

struct LastErrorEntry {
    std::int32_t code;
    const char* text;
};

constexpr LastErrorEntry LastErrorTexts[] = {
    {-1, "Hibás eszközazonosító (-1)."},
    {-2, "Az eszköz már meg van nyitva (-2)."},
    {-3, "Az eszköz nincs megnyitva (-3)."},
    {-4, "Nincs elég memória a puffereknek (-4)."},
    {-5, "Hibás alapértelmezett paraméterek (-5)."},
    {-10, "Az eszköz nem áll rendelkezésre (-10)."},
    {-11, "Érvénytelen ico_byte méret (-11)."},
    {-12, "Az eszköz nem támogatja a megadott átviteli sebességet (-12)."},
};

constexpr const char* UnknownErrorText = "Ismeretlen hiba.";

}  // namespace

// Returns an empty string when none of the listed bits is set, so unlisted bits alone log nothing.
// A break or framing error replaces the list with one line-change message; overrun plus receive
// overflow gives "<port> hiba: CE_OVERRUN CE_RXOVER " with a trailing space.
WString CommErrorLogLine(const WString& portName, DWORD errors)
{
    WString names;
    for (const ErrorBitName& entry : ErrorBitNames)
        if (errors & entry.bit) names += entry.name;
    if (names.IsEmpty()) return {};
    if (errors & (CE_BREAK | CE_FRAME))
        return WString::Format("%s hiba: változott a soros vonali kapcsolat", portName.c_str());
    return WString::Format("%s hiba: %s", portName.c_str(), names.c_str());
}

// Any code missing from the table falls back to the unknown-error text.
const char* LastErrorText(std::int32_t code)
{
    for (const LastErrorEntry& entry : LastErrorTexts)
        if (entry.code == code) return entry.text;
    return UnknownErrorText;
}

Serial::Serial() = default;

Serial::~Serial()
{
    if (IsOpen()) CloseHandle(handle);
}

// Open overwrites this path from the stored port setting, so the name given here matters only for
// Open's empty check.
bool Serial::SetPortName(const WString& name)
{
    portName.Sprintf("\\\\.\\%s", name.c_str());
    return true;
}

// Returns false so a failing caller can return its result directly.
bool Serial::SetErrorFromLastError()
{
    lastError = LastErrorText(static_cast<std::int32_t>(GetLastError()));
    return false;
}

bool Serial::Open()
{
    if (IsOpen()) {
        lastError = "A port már nyitva van.";
        LogLine("Mar nyitva van a port: %s", portName.c_str());
        return false;
    }
    if (portName.IsEmpty()) {
        lastError = "Nincs beállítva a port neve.";
        LogLine("Nincs megadva portnev.");
        return false;
    }
    const WString port = ReadPortSetting();
    portName.Sprintf("\\\\.\\%s", port.c_str());

    SetSerialDiagnosticSink([](const WString& line) { LogLine("%s", line.c_str()); });
    handle = CreateFileA(portName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        LogLine("Nem sikerult megnyitni a portot: %s", portName.c_str());
        return SetErrorFromLastError();
    }
    // lastError is taken before the handle is closed, since CloseHandle can change GetLastError.
    if (!SetupComm(handle, inQueueSize, outQueueSize)) {
        SetErrorFromLastError();
        LogLine("Nem sikerult beallitani a buffereket porthoz.");
        CloseAfterFailure();
        return false;
    }
    if (!setBaud()) {
        LogLine("Nem sikerult parameterezni a portot.");
        SetErrorFromLastError();
        CloseAfterFailure();
        return false;
    }
    LogLine("%s port megnyitasa sikerult: %s", portName.c_str(), initString.c_str());
    return true;
}

bool Serial::setBaud()
{
    DCB dcb;
    if (!GetCommState(handle, &dcb)) {
        LogLine("setBaud(): nem sikerult GetCommState().");
        return false;
    }
    if (initString.IsEmpty()) {
        LogLine("setBaud(): nincs megadva az initString.");
        return false;
    }
    if (!BuildCommDCBA(initString.c_str(), &dcb)) {
        LogLine("setBaud(): nem sikerult BuildCommDCB().");
        return false;
    }
    dcb.Flags &= DcbFlag::AllButLineControls;
    dcb.Flags |= DcbFlag::RtsEnabled;
    if (!SetCommState(handle, &dcb)) {
        LogLine("setBaud(): nem sikerult SetCommState().");
        return false;
    }
    return true;
}

// The handle is reset whether or not CloseHandle succeeds, and the outcome is only logged.
void Serial::CloseAfterFailure()
{
    const bool closed = CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    if (closed) LogLine("Port bezarasa: %s", portName.c_str());
    else LogLine("Nem sikerult bezarni a portot: %s", portName.c_str());
}

bool Serial::Close()
{
    const bool closed = CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    if (closed) {
        LogLine("Port bezarasa: %s", portName.c_str());
        return true;
    }
    LogLine("Nem sikerult bezarni a portot: %s", portName.c_str());
    return false;
}

// Returns 0 both when the port is closed and when the call fails, which looks the same as an empty
// queue; the status is kept in the member.
std::uint32_t Serial::bytesInQueue()
{
    if (!IsOpen()) {
        lastError = "Nincs megnyitva a port.";
        LogLine("bytesInQueue(): nincs nyitva port.");
        return 0;
    }
    DWORD errors = 0;
    if (!ClearCommError(handle, &errors, &status)) {
        LogLine("bytesInQueue(): nem sikerult ClearCommError.");
        return 0;
    }
    if (errors != 0) {
        const WString line = CommErrorLogLine(portName, errors);
        if (!line.IsEmpty()) LogLine("%s", line.c_str());
    }
    return status.cbInQue;
}

// Asks only for bytes already queued, capped at maximum: 300 queued with a maximum of 256 reads
// 256. Returns -1 on failure, otherwise the count read.
std::int32_t Serial::Read(void* buffer, std::uint32_t maximum)
{
    if (!IsOpen()) {
        LogLine("Read: nincs megnyitva a soros port.");
        return -1;
    }
    readOverlapped = OVERLAPPED{};
    std::uint32_t wanted = bytesInQueue();
    if (wanted > maximum) wanted = maximum;
    DWORD read = 0;
    if (!ReadFile(handle, buffer, wanted, &read, &readOverlapped)) {
        // The receive's warning names the reason, e.g. a line that hung up.
        SetErrorFromLastError();
        LogLine("Nem sikerult olvasni a soros portrol.");
        return -1;
    }
    // A short read is logged, but its count is still returned.
    if (read < wanted)
        LogLine("Kommunikációs hiba:\n%ld helyett  %ld byte-ot olvastam.", static_cast<long>(wanted),
                static_cast<long>(read));
    LogLine("%ld byte-ot beolvastam.", static_cast<long>(read));
    return static_cast<std::int32_t>(read);
}

bool Serial::FlushInput()
{
    if (!IsOpen()) {
        LogLine("Read: nincs nyitva port.");
        return false;
    }
    readOverlapped = OVERLAPPED{};
    // The count brings the line's error bits into the log as before; then the
    // queue goes together with what the device still holds, which would
    // otherwise refill it while it is emptied.
    bytesInQueue();
    // A failed purge is only logged; the method still returns true.
    if (!PurgeComm(handle, PURGE_RXCLEAR)) LogLine("Nem sikerult kiuriteni a port bemeneti bufferet.");
    return true;
}

bool Serial::Write(const void* buffer, std::int32_t count)
{
    if (!IsOpen()) {
        lastError = "Nincs megnyitva a port.";
        LogLine("Write(): nincs nyitva port.");
        return false;
    }
    // A zero or negative count succeeds without sending anything.
    if (count <= 0) return true;
    // A write still pending is refused before writeOverlapped is reset, because the system keeps
    // using that structure until the write completes.
    if (writeOverlapped.Internal == STATUS_PENDING) {
        ShowMessage(0, "A soros port még foglalt.");
        return SetErrorFromLastError();
    }
    writeOverlapped = OVERLAPPED{};
    DWORD written = 0;
    if (WriteFile(handle, buffer, static_cast<DWORD>(count), &written, &writeOverlapped)) {
        if (written == static_cast<DWORD>(count)) {
            ShowMessage(1, "Az adatokat elküldtem a műszernek.");
            return true;
        }
        LogLine("Write(): Nem sikerult minden byte-ot kiirni.");
        ShowMessage(0, "Nem sikerült írni a soros portra.");
        return false;
    }
    // A write that is still under way counts as sent, and the same success message is shown.
    if (GetLastError() == ERROR_IO_PENDING) {
        ShowMessage(1, "Az adatokat elküldtem a műszernek.");
        return true;
    }
    ShowMessage(0, "Nem sikerült írni a soros portra.");
    return false;
}
