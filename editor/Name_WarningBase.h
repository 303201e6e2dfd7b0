// The name-warning dialog's controls: its five items, each bound to its item
// of ID_Name_Warning, and the dialog's event table.
#pragma once

#include "platform/WControls.h"
#include "platform/WForm.h"

class __Name_Warning_Base : public WDialog {
public:
    __Name_Warning_Base();
    ~__Name_Warning_Base() override;

    enum Item { ID_label_1 = 101, ID_textb_1 = 102, ID_label_2 = 103, ID_label_3 = 104, ID_cb_1 = 105 };

    WLabel* label_1 = nullptr;
    WTextBox* textb_1 = nullptr;
    WLabel* label_2 = nullptr;
    WLabel* label_3 = nullptr;
    WCommandButton* cb_1 = nullptr;

protected:
    // Runs once the controls exist, before the dialog is shown.
    virtual void ControlsCreated() = 0;
    virtual bool NameWarningOk() = 0;

private:
    bool CreateHandler(WEventData& data);
    bool DestroyHandler(WEventData& data);
    WEvent::HandlerId okHandler_ = 0;
};
