// The receive wait dialog's controls: its label, its button and its timer,
// bound to ID_Serial_wait, and the dialog's event table.
#pragma once

#include "platform/WControls.h"
#include "platform/WForm.h"
#include "platform/WTimer.h"

class __Serial_wait_Base : public WDialog {
public:
    __Serial_wait_Base();
    ~__Serial_wait_Base() override;

    enum Item { ID_label_1 = 101, ID_cb_1 = 102 };

    WLabel* label_1 = nullptr;
    WCommandButton* cb_1 = nullptr;
    WTimer* timer = nullptr;

protected:
    virtual bool SerialWaitTick(WEventData& data) = 0;
    virtual bool SerialWaitCancel(WEventData& data) = 0;

private:
    bool CreateHandler(WEventData& data);
    bool DestroyHandler(WEventData& data);
    void ConnectEvents(bool connect);
    WEvent::HandlerId tickHandler_ = 0;
    WEvent::HandlerId cancelHandler_ = 0;
};
