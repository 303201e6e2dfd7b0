// The receive wait dialog: "Adatfogadás ..." and "Mégsem" while the program
// waits for the instrument's transfer. Every 250 ms it counts the waiting
// bytes and closes once the count is above zero and the same as at the tick
// before. There is no time-out: with nothing arriving only "Mégsem" (which
// drops what arrived) or the close box (which keeps it) ends the wait.
#pragma once

#include <cstdint>

#include "link/Serial_waitBase.h"

class Serial;

class Serial_wait : public __Serial_wait_Base {
public:
    ~Serial_wait() override;

    Serial* serial = nullptr;  // the link it watches, not owned
    std::uint32_t count = 0;
    std::uint32_t previousCount = 0;

protected:
    bool SerialWaitTick(WEventData& data) override;
    bool SerialWaitCancel(WEventData& data) override;
};

// Shows the wait dialog on serial, modally and without an owner, and deletes
// it when the wait has ended.
void ShowSerialWait(Serial& serial);
