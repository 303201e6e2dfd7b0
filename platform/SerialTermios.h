// The port parameters of a DCB over a POSIX terminal's settings.
#pragma once

#include <termios.h>

#include "platform/Win32Serial.h"

// Turns off everything the line discipline would do to the bytes: every byte
// value, 0x11, 0x13 and 0x0D included, passes unchanged both ways, and a read
// returns at once with what is there.
void MakeRawLine(termios& settings);

// Baud rate, data bits, parity, stop bits and flow control of dcb into
// settings, on top of a raw line. ERROR_SUCCESS, ERROR_BAUD_REFUSED for a rate
// the terminal has no speed for, ERROR_INVALID_PARAMETER for another value out
// of range.
DWORD DcbToTermios(const DCB& dcb, termios& settings);
// The parameters the terminal has now, in a DCB.
void TermiosToDcb(const termios& settings, DCB& dcb);

// Bits per character on the wire: start, data, parity and stop bits.
int BitsPerCharacter(const termios& settings);
// The output speed in bits per second (0 when unknown).
DWORD OutputBaudRate(const termios& settings);

// A call that only real hardware supports (modem lines, line counters) fails
// on a pseudo-terminal with ENOTTY or EINVAL. That failure means "the device
// has no such thing", not an error.
bool DeviceLacksHardwareFeature(int errcode);

// Sets (on) or clears a modem line (TIOCM_DTR, TIOCM_RTS). 0, also when the
// device has no modem lines; otherwise the errno of the failing call.
int SetModemLine(int fd, int line, bool on);
// The modem line bits, or nothing-known (false) when the device has none.
bool GetModemLines(int fd, int& lines);
