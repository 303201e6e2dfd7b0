/*
 * Runs the receive wait dialog: each timer tick compares the input queue count with the previous
 * tick's, and the cancel button empties the queue before closing.
 */
#include "link/Serial_wait.h"

#include "link/Serial.h"

Serial_wait::~Serial_wait() = default;

bool Serial_wait::SerialWaitTick(WEventData&)
{
    previousCount = count;
    count = serial->bytesInQueue();
    // Counts 0, 40, 40 close at the third tick; counts 0, 0 never close.
    if (count == previousCount && count != 0) Close();
    return false;
}

bool Serial_wait::SerialWaitCancel(WEventData&)
{
    serial->FlushInput();
    Close();
    return false;
}

void ShowSerialWait(Serial& serial)
{
    auto* wait = new Serial_wait;
    wait->serial = &serial;
    wait->Create("ID_Serial_wait", nullptr);
    delete wait;
}
