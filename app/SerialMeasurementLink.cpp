/*
 * Forwards the measurement link's calls to the serial port given by SetSerial. Without a port each
 * call does nothing, Read returns -1 and LastError returns an empty text.
 */
#include "app/SerialMeasurementLink.h"

#include "link/Serial.h"
#include "link/Serial_wait.h"

void SerialMeasurementLink::FlushInput()
{
    if (serial_) serial_->FlushInput();
}

void SerialMeasurementLink::WaitForTransfer()
{
    if (serial_) ShowSerialWait(*serial_);
}

int SerialMeasurementLink::Read(std::uint8_t* buffer, int maxBytes)
{
    if (!serial_ || maxBytes < 0) return -1;
    return serial_->Read(buffer, static_cast<std::uint32_t>(maxBytes));
}

WString SerialMeasurementLink::LastError() const
{
    return serial_ ? serial_->lastError : WString();
}
