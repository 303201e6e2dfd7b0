// The Win32 serial calls the serial link is written against, over a POSIX
// terminal device.
//
// Only a Windows device name COMn (n >= 1, letters in any case, optionally led
// by "\\.\") opens anything: the device named by the environment variable
// KDV520_COMn, else /dev/ttyS(n-1). Any other name fails like a missing device
// without touching the file system.
//
// As the Windows driver does, the layer keeps its own input queue, filled from
// the device whenever the event loop runs (and once more whenever the queue is
// counted or read), and its own output queue, handed to the device from the
// event loop. Reads take only queued bytes; a write that the device cannot take
// at once stays pending (STATUS_PENDING in its OVERLAPPED) until its last byte
// has been handed over. After a hang-up the bytes already queued are still
// counted and read; the calls fail (ERROR_DEVICE_MISSING) once none is left.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/WString.h"

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using ULONG_PTR = std::uintptr_t;
using HANDLE = void*;

#ifndef TRUE
inline constexpr BOOL TRUE = 1;
#endif
#ifndef FALSE
inline constexpr BOOL FALSE = 0;
#endif

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// CreateFileA arguments.
inline constexpr DWORD GENERIC_READ = 0x80000000u;
inline constexpr DWORD GENERIC_WRITE = 0x40000000u;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_FLAG_OVERLAPPED = 0x40000000u;

// Last-error codes. The negative ones are the serial link's own table; errno
// values are mapped onto them where one fits.
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_OPERATION_ABORTED = 995;
inline constexpr DWORD ERROR_IO_PENDING = 997;
inline constexpr DWORD ERROR_DEVICE_IN_USE = static_cast<DWORD>(-2);     // EBUSY, a held lock
inline constexpr DWORD ERROR_NO_QUEUE_MEMORY = static_cast<DWORD>(-4);   // ENOMEM
inline constexpr DWORD ERROR_DEVICE_MISSING = static_cast<DWORD>(-10);   // ENOENT, ENODEV, ENXIO, EACCES, EPERM
inline constexpr DWORD ERROR_BAUD_REFUSED = static_cast<DWORD>(-12);     // a speed the device refuses

// PurgeComm flags; only the input side is ever purged.
inline constexpr DWORD PURGE_RXCLEAR = 0x0008;

// OVERLAPPED status words.
inline constexpr ULONG_PTR STATUS_SUCCESS = 0;
inline constexpr ULONG_PTR STATUS_PENDING = 0x103;
inline constexpr ULONG_PTR STATUS_UNSUCCESSFUL = 0xC0000001u;  // the device failed or went away
inline constexpr ULONG_PTR STATUS_CANCELLED = 0xC0000120u;     // discarded when the handle closed

// ClearCommError's error bits.
inline constexpr DWORD CE_RXOVER = 0x0001;
inline constexpr DWORD CE_OVERRUN = 0x0002;
inline constexpr DWORD CE_RXPARITY = 0x0004;
inline constexpr DWORD CE_FRAME = 0x0008;
inline constexpr DWORD CE_BREAK = 0x0010;
inline constexpr DWORD CE_TXFULL = 0x0100;
inline constexpr DWORD CE_PTO = 0x0200;
inline constexpr DWORD CE_IOE = 0x0400;
inline constexpr DWORD CE_DNS = 0x0800;
inline constexpr DWORD CE_OOP = 0x1000;
inline constexpr DWORD CE_MODE = 0x8000;

// DCB::Flags, the bits in the order of the Windows structure's bit fields.
namespace DcbFlag {
inline constexpr DWORD Binary = 0x0001;
inline constexpr DWORD Parity = 0x0002;            // check parity of received bytes
inline constexpr DWORD OutxCtsFlow = 0x0004;
inline constexpr DWORD OutxDsrFlow = 0x0008;
inline constexpr DWORD DtrControlMask = 0x0030;
inline constexpr int DtrControlShift = 4;
inline constexpr DWORD DsrSensitivity = 0x0040;
inline constexpr DWORD TXContinueOnXoff = 0x0080;
inline constexpr DWORD OutX = 0x0100;
inline constexpr DWORD InX = 0x0200;
inline constexpr DWORD ErrorChar = 0x0400;
inline constexpr DWORD Null = 0x0800;
inline constexpr DWORD RtsControlMask = 0x3000;
inline constexpr int RtsControlShift = 12;
inline constexpr DWORD AbortOnError = 0x4000;
}  // namespace DcbFlag

inline constexpr DWORD DTR_CONTROL_DISABLE = 0;
inline constexpr DWORD DTR_CONTROL_ENABLE = 1;
inline constexpr DWORD DTR_CONTROL_HANDSHAKE = 2;
inline constexpr DWORD RTS_CONTROL_DISABLE = 0;
inline constexpr DWORD RTS_CONTROL_ENABLE = 1;
inline constexpr DWORD RTS_CONTROL_HANDSHAKE = 2;
inline constexpr DWORD RTS_CONTROL_TOGGLE = 3;

namespace DcbFlag {
// The flow and modem-line controls: what a program that drives the lines
// itself clears from the flags a mode string gave.
inline constexpr DWORD LineControls = OutxCtsFlow | OutxDsrFlow | DtrControlMask | DsrSensitivity | RtsControlMask;
// Every defined flag but the line controls (the bits above 0xFFFF are reserved).
inline constexpr DWORD AllButLineControls = 0xFFFF & ~LineControls;
// RTS held on, DTR left off.
inline constexpr DWORD RtsEnabled = RTS_CONTROL_ENABLE << RtsControlShift;
}  // namespace DcbFlag

inline constexpr BYTE NOPARITY = 0;
inline constexpr BYTE ODDPARITY = 1;
inline constexpr BYTE EVENPARITY = 2;
inline constexpr BYTE MARKPARITY = 3;
inline constexpr BYTE SPACEPARITY = 4;
inline constexpr BYTE ONESTOPBIT = 0;
inline constexpr BYTE ONE5STOPBITS = 1;
inline constexpr BYTE TWOSTOPBITS = 2;

struct DCB {
    DWORD DCBlength = sizeof(DCB);
    DWORD BaudRate = 0;
    DWORD Flags = 0;  // DcbFlag bits
    WORD wReserved = 0;
    WORD XonLim = 0;
    WORD XoffLim = 0;
    BYTE ByteSize = 8;
    BYTE Parity = NOPARITY;
    BYTE StopBits = ONESTOPBIT;
    char XonChar = 0x11;
    char XoffChar = 0x13;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;
    WORD wReserved1 = 0;

    DWORD DtrControl() const { return (Flags & DcbFlag::DtrControlMask) >> DcbFlag::DtrControlShift; }
    DWORD RtsControl() const { return (Flags & DcbFlag::RtsControlMask) >> DcbFlag::RtsControlShift; }
};

struct COMSTAT {
    DWORD Flags = 0;     // hold and EOF bits: never set here
    DWORD cbInQue = 0;   // bytes in the input queue
    DWORD cbOutQue = 0;  // bytes in the output queue not yet handed to the device
};

struct OVERLAPPED {
    ULONG_PTR Internal = 0;      // status: STATUS_PENDING while the operation goes on
    ULONG_PTR InternalHigh = 0;  // bytes transferred once it has finished
    DWORD Offset = 0;
    DWORD OffsetHigh = 0;
    HANDLE hEvent = nullptr;
};

HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD shareMode, void* securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL CloseHandle(HANDLE handle);
BOOL SetupComm(HANDLE handle, DWORD inQueue, DWORD outQueue);
BOOL GetCommState(HANDLE handle, DCB* dcb);
BOOL BuildCommDCBA(const char* definition, DCB* dcb);
BOOL SetCommState(HANDLE handle, DCB* dcb);
BOOL ClearCommError(HANDLE handle, DWORD* errors, COMSTAT* status);
// PURGE_RXCLEAR: discards the input queue and what the device holds of input.
BOOL PurgeComm(HANDLE handle, DWORD flags);
BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* read, OVERLAPPED* overlapped);
// The bytes are queued in the port's own buffer before it returns, so the
// caller's buffer is free at once, even while the write is pending.
BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* written, OVERLAPPED* overlapped);
DWORD GetLastError();

// Where the layer's own diagnostic lines go (device paths, system error texts,
// output discarded at close). Without a sink they are dropped.
void SetSerialDiagnosticSink(std::function<void(const WString&)> sink);
