/*
 * Builds the wait dialog's controls when its window is created and frees them when it is
 * destroyed, wiring the timer tick and the button click to the derived class's handlers. The close
 * box only ends the dialog. The connection IDs are kept so that destruction can disconnect both
 * handlers before the controls are deleted.
 */
#include "link/Serial_waitBase.h"

namespace {

// How often the dialog looks at the input queue.
constexpr int TickIntervalMs = 250;

}  // namespace

__Serial_wait_Base::__Serial_wait_Base()
{
    CreateEvent.Connect([this](WEventData& data) { return CreateHandler(data); });
    // The close box comes this way too: the wait ends, the queue keeps its bytes.
    CloseEvent.Connect([this](WEventData&) {
        EndDialog(0);
        return true;
    });
    DestroyEvent.Connect([this](WEventData& data) { return DestroyHandler(data); });
}

__Serial_wait_Base::~__Serial_wait_Base()
{
    // Takes the window down if it still exists when the object goes.
    if (WindowExists()) DestroyWindow();
}

bool __Serial_wait_Base::CreateHandler(WEventData&)
{
    Centre();
    label_1 = new WLabel;
    cb_1 = new WCommandButton;
    timer = new WTimer;
    SetFont("8.MS Sans Serif");
    SetName("Serial_wait");
    label_1->Bind(this, ID_label_1);
    cb_1->Bind(this, ID_cb_1);
    label_1->SetFont("12.MS Sans Serif.CharSet=238");
    label_1->SetName("label_1");
    cb_1->SetFont("8.MS Sans Serif.Bold.CharSet=238");
    cb_1->SetButtonState(WButtonState::Released);
    cb_1->SetName("cb_1");
    timer->Start(TickIntervalMs, true);
    // Connected only after the timer and the button exist, since the handlers are attached to
    // them.
    ConnectEvents(true);
    SetTabOrder({label_1, cb_1});
    label_1->SetText("Adatfogadás ...");
    cb_1->SetText("Mégsem");
    Show();
    return false;
}

void __Serial_wait_Base::ConnectEvents(bool connect)
{
    if (connect) {
        tickHandler_ = timer->TimerEvent.Connect([this](WEventData& data) { return SerialWaitTick(data); });
        cancelHandler_ = cb_1->ClickEvent.Connect([this](WEventData& data) { return SerialWaitCancel(data); });
        return;
    }
    // The null checks let this run even when the controls were never made.
    if (timer) timer->TimerEvent.Disconnect(tickHandler_);
    if (cb_1) cb_1->ClickEvent.Disconnect(cancelHandler_);
}

bool __Serial_wait_Base::DestroyHandler(WEventData&)
{
    // Disconnecting first means no tick or click reaches a handler while its control is being
    // deleted.
    ConnectEvents(false);
    DeleteAndClear(label_1);
    DeleteAndClear(cb_1);
    DeleteAndClear(timer);  // which stops it
    return false;
}
