// A repeating or single-shot timer on the message loop.
#pragma once

#include <memory>

#include "platform/WEvent.h"
#include "platform/WImages.h"
#include "platform/WObject.h"

class QTimer;

class WTimer : public WObject, public WToolkitHolder {
public:
    WTimer();
    ~WTimer() override;  // stops it
    WEvent TimerEvent;
    void Start(int intervalMs, bool repeat = true);
    void Stop();
    bool IsRunning() const;
    void ReleaseToolkitObjects() override;

private:
    std::unique_ptr<QTimer> timer_;
    bool* tickAlive_ = nullptr;  // inside TimerEvent: cleared when the timer goes
};
