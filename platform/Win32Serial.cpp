/*
 * Serves the Win32 serial calls from a table of open SerialPort objects keyed by handle numbers.
 * CreateFileA adds a port and CloseHandle removes it. The port calls look up the handle, check
 * their arguments and forward to the port. On failure the port's error code goes into a per-thread
 * last error. Diagnostic lines go to one replaceable sink.
 */
#include "platform/Win32Serial.h"

#include <map>
#include <memory>

#include "platform/SerialDefinition.h"
#include "platform/SerialDeviceName.h"
#include "platform/SerialPort.h"

namespace {

// Set only on failure, so a successful call leaves the previous code in place.
thread_local DWORD LastError = ERROR_SUCCESS;

std::function<void(const WString&)>& DiagnosticSink()
{
    // Empty until SetSerialDiagnosticSink gives it a function.
    static std::function<void(const WString&)> sink;
    return sink;
}

// The open ports by handle. A handle is a number never given out twice, so a
// stale handle finds nothing instead of another port.
struct PortTable {
    std::map<std::intptr_t, std::unique_ptr<SerialPort>> ports;
    std::intptr_t lastHandle = 0;
};

// The table is never destroyed: a static object made before the first port
// was opened (the main window) may still close its handle while the program
// exits, after every static made later is gone.
PortTable& Ports()
{
    static PortTable* const table = new PortTable;
    return *table;
}

// Sets ERROR_INVALID_HANDLE itself, so callers only return FALSE on null.
SerialPort* Find(HANDLE handle)
{
    const auto it = Ports().ports.find(reinterpret_cast<std::intptr_t>(handle));
    if (it == Ports().ports.end()) {
        LastError = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    return it->second.get();
}

BOOL Fail(DWORD error)
{
    LastError = error;
    return FALSE;
}

}  // namespace

void SerialDiagnostic(const WString& line)
{
    // Calling an empty std::function would throw bad_function_call, so without a sink the line is
    // dropped here.
    if (DiagnosticSink()) DiagnosticSink()(line);
}

void SetSerialDiagnosticSink(std::function<void(const WString&)> sink)
{
    DiagnosticSink() = std::move(sink);
}

DWORD GetLastError()
{
    return LastError;
}

HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD shareMode, void* securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile)
{
    // The one kind of open the serial link makes; the port is exclusive anyway.
    (void)shareMode;
    // Only the exact open the serial link makes passes: read and write access, no security
    // attributes or template, OPEN_EXISTING, and the overlapped flag among any others. Everything
    // else fails before the name is looked at.
    if (!fileName || desiredAccess != (GENERIC_READ | GENERIC_WRITE) || securityAttributes ||
        creationDisposition != OPEN_EXISTING || !(flagsAndAttributes & FILE_FLAG_OVERLAPPED) || templateFile) {
        LastError = ERROR_INVALID_PARAMETER;
        return INVALID_HANDLE_VALUE;
    }
    const std::optional<int> number = ComPortNumber(fileName);
    if (!number) {
        SerialDiagnostic(WString::Format("CreateFileA(): %s nem soros port neve.", fileName));
        LastError = ERROR_DEVICE_MISSING;
        return INVALID_HANDLE_VALUE;
    }
    DWORD error = ERROR_SUCCESS;
    // Open reports its reason in error, and that becomes the last error.
    std::unique_ptr<SerialPort> port = SerialPort::Open(ComPortDevicePath(*number), error);
    if (!port) {
        LastError = error;
        return INVALID_HANDLE_VALUE;
    }
    PortTable& table = Ports();
    // Pre-increment makes the first handle 1, so the handles start above both null and
    // INVALID_HANDLE_VALUE.
    const std::intptr_t handle = ++table.lastHandle;
    table.ports.emplace(handle, std::move(port));
    return reinterpret_cast<HANDLE>(handle);
}

BOOL CloseHandle(HANDLE handle)
{
    const auto it = Ports().ports.find(reinterpret_cast<std::intptr_t>(handle));
    if (it == Ports().ports.end()) return Fail(ERROR_INVALID_HANDLE);
    // The entry leaves the table before Close runs, so the handle is stale even when Close fails,
    // and the port is freed either way.
    std::unique_ptr<SerialPort> port = std::move(it->second);
    Ports().ports.erase(it);
    DWORD error = ERROR_SUCCESS;
    return port->Close(error) ? TRUE : Fail(error);
}

BOOL SetupComm(HANDLE handle, DWORD inQueue, DWORD outQueue)
{
    SerialPort* port = Find(handle);
    if (!port) return FALSE;
    DWORD error = ERROR_SUCCESS;
    return port->SetQueueSizes(inQueue, outQueue, error) ? TRUE : Fail(error);
}

BOOL GetCommState(HANDLE handle, DCB* dcb)
{
    SerialPort* port = Find(handle);
    if (!port) return FALSE;
    // The handle is checked first, so a bad handle with a null DCB reports ERROR_INVALID_HANDLE.
    if (!dcb) return Fail(ERROR_INVALID_PARAMETER);
    DWORD error = ERROR_SUCCESS;
    return port->GetState(*dcb, error) ? TRUE : Fail(error);
}

BOOL BuildCommDCBA(const char* definition, DCB* dcb)
{
    if (!definition || !dcb) return Fail(ERROR_INVALID_PARAMETER);
    // Needs no handle: the mode string is parsed straight into the caller's DCB.
    const DWORD error = ParseCommDefinition(definition, *dcb);
    return error == ERROR_SUCCESS ? TRUE : Fail(error);
}

BOOL SetCommState(HANDLE handle, DCB* dcb)
{
    SerialPort* port = Find(handle);
    if (!port) return FALSE;
    if (!dcb) return Fail(ERROR_INVALID_PARAMETER);
    DWORD error = ERROR_SUCCESS;
    return port->SetState(*dcb, error) ? TRUE : Fail(error);
}

BOOL ClearCommError(HANDLE handle, DWORD* errors, COMSTAT* status)
{
    SerialPort* port = Find(handle);
    if (!port) return FALSE;
    DWORD error = ERROR_SUCCESS;
    DWORD bits = 0;
    COMSTAT counts;
    // The port fills locals first, so either output pointer may be null and only the non-null ones
    // are written.
    if (!port->TakeErrors(bits, counts, error)) return Fail(error);
    if (errors) *errors = bits;
    if (status) *status = counts;
    return TRUE;
}

BOOL PurgeComm(HANDLE handle, DWORD flags)
{
    SerialPort* port = Find(handle);
    if (!port) return FALSE;
    // PURGE_RXCLEAR combined with any other bit fails as well.
    if (flags != PURGE_RXCLEAR) return Fail(ERROR_INVALID_PARAMETER);
    DWORD error = ERROR_SUCCESS;
    return port->DiscardInput(error) ? TRUE : Fail(error);
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* read, OVERLAPPED* overlapped)
{
    SerialPort* port = Find(handle);
    if (!port) return FALSE;
    // A null buffer is allowed only for zero bytes. The OVERLAPPED is required because the read
    // always finishes here: its status and byte count are written at once, never left pending.
    if ((!buffer && count > 0) || !overlapped) return Fail(ERROR_INVALID_PARAMETER);
    DWORD error = ERROR_SUCCESS;
    DWORD n = 0;
    if (!port->Read(buffer, count, n, error)) {
        overlapped->Internal = STATUS_UNSUCCESSFUL;
        return Fail(error);
    }
    overlapped->Internal = STATUS_SUCCESS;
    overlapped->InternalHigh = n;
    if (read) *read = n;
    return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* written, OVERLAPPED* overlapped)
{
    SerialPort* port = Find(handle);
    if (!port) return FALSE;
    if ((!buffer && count > 0) || !overlapped) return Fail(ERROR_INVALID_PARAMETER);
    DWORD error = ERROR_SUCCESS;
    DWORD n = 0;
    const bool done = port->Write(buffer, count, n, overlapped, error);
    // written is filled before the result is checked, so it holds the port's count even on
    // failure.
    if (written) *written = n;
    return done ? TRUE : Fail(error);
}
