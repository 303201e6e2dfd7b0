/*
 * Fires TimerEvent from a QTimer that the first Start makes and later calls reuse. Each tick
 * points tickAlive_ at a flag on its own stack. If a handler destroys the WTimer, the destructor
 * clears that flag so the tick stops touching the object, and ReleaseToolkitObjects leaves the
 * QTimer to be deleted later.
 */
#include "platform/WTimer.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/EventDispatch.h"

WTimer::WTimer() = default;

WTimer::~WTimer()
{
    TimerEvent.DisconnectAll();
    ReleaseToolkitObjects();
    if (tickAlive_) *tickAlive_ = false;
}

void WTimer::Start(int intervalMs, bool repeat)
{
    if (!QCoreApplication::instance()) return;
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
            EventDispatchScope scope;
            bool alive = true;
            tickAlive_ = &alive;
            WEventData data;
            data.source = this;
            TimerEvent.Fire(data);
            // If a handler destroyed this object, the flag is false and tickAlive_ no longer
            // exists to be reset.
            if (alive) tickAlive_ = nullptr;
        });
    }
    timer_->setSingleShot(!repeat);
    timer_->start(intervalMs < 0 ? 0 : intervalMs);
}

void WTimer::Stop()
{
    if (timer_) timer_->stop();
}

bool WTimer::IsRunning() const
{
    return timer_ && timer_->isActive();
}

void WTimer::ReleaseToolkitObjects()
{
    if (!timer_) return;
    timer_->stop();
    timer_->disconnect();
    // Inside its own tick the toolkit still uses the timer: it goes later.
    if (tickAlive_) timer_.release()->deleteLater();
    else timer_.reset();
}
