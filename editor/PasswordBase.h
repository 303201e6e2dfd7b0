// The password dialog's controls: the prompt, the key picture, the entry and
// the two buttons, each bound to its item of ID_Password, and the dialog's
// event table.
#pragma once

#include "platform/WControls.h"
#include "platform/WForm.h"

class __Password_Base : public WDialog {
public:
    __Password_Base();
    ~__Password_Base() override;

    enum Item { ID_textb_label = 101, ID_pictb_1 = 102, ID_textb_Password = 103, ID_cb_OK = 104, ID_cb_Cancel = 105 };

    WTextBox* textb_label = nullptr;
    WTextBox* textb_Password = nullptr;
    WPictureBox* pictb_1 = nullptr;
    WCommandButton* cb_OK = nullptr;
    WCommandButton* cb_Cancel = nullptr;

protected:
    // The program's part of the window creation, once the controls exist.
    virtual void InitPasswordWindow() = 0;
    virtual bool CheckPassword(WEventData& data) = 0;
    virtual void SetPasswordTabOrder();

private:
    bool CreateHandler(WEventData& data);
    bool DestroyHandler(WEventData& data);
    void ConnectEvents(bool connect);
    WEvent::HandlerId changeHandler_ = 0;
    WEvent::HandlerId okHandler_ = 0;
    WEvent::HandlerId cancelHandler_ = 0;
};
