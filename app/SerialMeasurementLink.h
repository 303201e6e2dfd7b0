// The measurement's way to the instrument: the main window's serial port and
// the receive wait dialog shown on it.
#pragma once

#include "measurement/MeasurementLink.h"

class Serial;

class SerialMeasurementLink final : public MeasurementLink {
public:
    void SetSerial(Serial* serial) { serial_ = serial; }
    void FlushInput() override;
    void WaitForTransfer() override;
    int Read(std::uint8_t* buffer, int maxBytes) override;
    WString LastError() const override;

private:
    Serial* serial_ = nullptr;
};
