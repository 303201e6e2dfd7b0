/*
 * Converts between Windows DCB settings and termios, and wraps the modem-line ioctls. DcbToTermios
 * validates speed, data size, parity and stop bits, makes the line raw and writes them into an
 * existing termios. TermiosToDcb reads them back, while BitsPerCharacter and OutputBaudRate serve
 * timing estimates. The speed table is the only link between DCB baud rates and speed_t constants,
 * in both directions.
 */
#include "platform/SerialTermios.h"

#include <sys/ioctl.h>

#include <cerrno>

namespace {

struct SpeedEntry {
    DWORD baud;
    speed_t speed;
};

// Only these rates are accepted; a DCB rate not listed, such as 14400, is refused by DcbToTermios.
constexpr SpeedEntry Speeds[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000},
};

bool SpeedOf(DWORD baud, speed_t& speed)
{
    for (const SpeedEntry& e : Speeds)
        if (e.baud == baud) {
            speed = e.speed;
            return true;
        }
    return false;
}

// Returns 0 for a speed not in the table; callers read it as no known speed.
DWORD BaudOf(speed_t speed)
{
    for (const SpeedEntry& e : Speeds)
        if (e.speed == speed) return e.baud;
    return 0;
}

}  // namespace

void MakeRawLine(termios& settings)
{
    // No software flow control: 0x11 and 0x13 are data here.
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // No translation or stripping of received bytes: 0x0D stays 0x0D, bit 7 stays.
    settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | ISTRIP | IGNBRK | BRKINT | PARMRK);
    // No output processing: bytes written go out as they are.
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // No echo, no lines, no signal or extended characters.
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // A three-wire cable has no carrier: ignore the modem status, receive.
    settings.c_cflag |= CLOCAL | CREAD;
    // A read returns at once with whatever is waiting.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
}

DWORD DcbToTermios(const DCB& dcb, termios& settings)
{
    // Every check comes before the first change to settings, so a refused DCB leaves them as they
    // were.
    speed_t speed;
    if (!SpeedOf(dcb.BaudRate, speed)) return ERROR_BAUD_REFUSED;

    tcflag_t size;
    switch (dcb.ByteSize) {
    case 5: size = CS5; break;
    case 6: size = CS6; break;
    case 7: size = CS7; break;
    case 8: size = CS8; break;
    default: return ERROR_INVALID_PARAMETER;
    }

    tcflag_t parity;
    switch (dcb.Parity) {
    case NOPARITY: parity = 0; break;
    case ODDPARITY: parity = PARENB | PARODD; break;
    case EVENPARITY: parity = PARENB; break;
    // CMSPAR with PARODD sends a constant 1 parity bit (mark); without PARODD it sends a constant
    // 0 (space).
    case MARKPARITY: parity = PARENB | PARODD | CMSPAR; break;
    case SPACEPARITY: parity = PARENB | CMSPAR; break;
    default: return ERROR_INVALID_PARAMETER;
    }

    tcflag_t stop;
    switch (dcb.StopBits) {
    case ONESTOPBIT: stop = 0; break;
    case TWOSTOPBITS: stop = CSTOPB; break;
    // The UART makes 1.5 stop bits of CSTOPB only with 5 data bits.
    case ONE5STOPBITS:
        if (dcb.ByteSize != 5) return ERROR_INVALID_PARAMETER;
        stop = CSTOPB;
        break;
    default: return ERROR_INVALID_PARAMETER;
    }

    // Raw mode is applied on every call, so earlier echo or translation settings on the device do
    // not survive applying a DCB.
    MakeRawLine(settings);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    settings.c_cflag |= size | parity | stop;
    // Either CTS output flow or RTS handshake switches on CRTSCTS, which covers both directions.
    if ((dcb.Flags & DcbFlag::OutxCtsFlow) || dcb.RtsControl() == RTS_CONTROL_HANDSHAKE)
        settings.c_cflag |= CRTSCTS;
    settings.c_iflag &= ~static_cast<tcflag_t>(INPCK);
    if (dcb.Flags & DcbFlag::Parity) settings.c_iflag |= INPCK;
    if (dcb.Flags & DcbFlag::OutX) settings.c_iflag |= IXON;
    if (dcb.Flags & DcbFlag::InX) settings.c_iflag |= IXOFF;
    // The XON and XOFF characters are copied even when software flow control is off.
    settings.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    settings.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    // Input and output speeds are always set to the same value.
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
    return ERROR_SUCCESS;
}

void TermiosToDcb(const termios& settings, DCB& dcb)
{
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = OutputBaudRate(settings);
    switch (settings.c_cflag & CSIZE) {
    case CS5: dcb.ByteSize = 5; break;
    case CS6: dcb.ByteSize = 6; break;
    case CS7: dcb.ByteSize = 7; break;
    // CS8 and any other size value read as 8 data bits.
    default: dcb.ByteSize = 8; break;
    }
    const tcflag_t c = settings.c_cflag;
    if (!(c & PARENB)) dcb.Parity = NOPARITY;
    else if (c & CMSPAR) dcb.Parity = (c & PARODD) ? MARKPARITY : SPACEPARITY;
    else dcb.Parity = (c & PARODD) ? ODDPARITY : EVENPARITY;
    // CSTOPB with 5 data bits reads back as 1.5 stop bits, mirroring DcbToTermios.
    dcb.StopBits = (c & CSTOPB) ? (dcb.ByteSize == 5 ? ONE5STOPBITS : TWOSTOPBITS) : ONESTOPBIT;

    // Flags starts over from Binary alone; the DTR and RTS fields are left to the caller.
    dcb.Flags = DcbFlag::Binary;
    if (settings.c_iflag & INPCK) dcb.Flags |= DcbFlag::Parity;
    if (c & CRTSCTS) dcb.Flags |= DcbFlag::OutxCtsFlow;
    if (settings.c_iflag & IXON) dcb.Flags |= DcbFlag::OutX;
    if (settings.c_iflag & IXOFF) dcb.Flags |= DcbFlag::InX;
    dcb.XonChar = static_cast<char>(settings.c_cc[VSTART]);
    dcb.XoffChar = static_cast<char>(settings.c_cc[VSTOP]);
}

int BitsPerCharacter(const termios& settings)
{
    int data = 8;
    switch (settings.c_cflag & CSIZE) {
    case CS5: data = 5; break;
    case CS6: data = 6; break;
    case CS7: data = 7; break;
    default: break;
    }
    const int parity = (settings.c_cflag & PARENB) ? 1 : 0;
    const int stop = (settings.c_cflag & CSTOPB) ? 2 : 1;
    // The start bit is included: 8N1 gives 1+8+0+1 = 10, and 7E2 gives 1+7+1+2 = 11.
    return 1 + data + parity + stop;
}

DWORD OutputBaudRate(const termios& settings)
{
    return BaudOf(cfgetospeed(&settings));
}

bool DeviceLacksHardwareFeature(int errcode)
{
    // These codes are taken to mean the device lacks the feature rather than that it failed;
    // callers then stay quiet or report success.
    return errcode == ENOTTY || errcode == EINVAL;
}

int SetModemLine(int fd, int line, bool on)
{
    // TIOCMBIS raises and TIOCMBIC lowers the lines in the mask. A device without modem lines
    // counts as success, so 0 is returned.
    if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return 0;
    const int errcode = errno;
    return DeviceLacksHardwareFeature(errcode) ? 0 : errcode;
}

bool GetModemLines(int fd, int& lines)
{
    // The result says whether lines was filled; GetState treats false as unknown lines.
    return ioctl(fd, TIOCMGET, &lines) == 0;
}
