// What receiving a measurement needs of the serial link: empty the input
// queue, wait (the modal wait dialog) until bytes have arrived and stopped
// coming or the user gave up, read what is waiting, and the last error text.
// The main window gives one over its serial port; tests give their own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/WString.h"

class MeasurementLink {
public:
    virtual ~MeasurementLink() = default;
    virtual void FlushInput() = 0;
    virtual void WaitForTransfer() = 0;
    // Reads at most maxBytes bytes already waiting; the count, or below 0 on failure.
    virtual int Read(std::uint8_t* buffer, int maxBytes) = 0;
    virtual WString LastError() const = 0;
};
