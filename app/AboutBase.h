// The About box's controls: its eight items, each bound to its item of
// ID_About, and the box's event table.
#pragma once

#include "platform/WControls.h"
#include "platform/WForm.h"

class __About_Base : public WDialog {
public:
    __About_Base();
    ~__About_Base() override;

    enum Item {
        ID_label_cim = 101, ID_label_verzio = 102, ID_cb_1 = 103, ID_pictb_1 = 104,
        ID_label_4 = 105, ID_label_5 = 106, ID_pictb_2 = 107, ID_label_1 = 108,
    };

    WLabel* label_cim = nullptr;
    WLabel* label_verzio = nullptr;
    WCommandButton* cb_1 = nullptr;
    WPictureBox* pictb_1 = nullptr;
    WLabel* label_4 = nullptr;
    WLabel* label_5 = nullptr;
    WPictureBox* pictb_2 = nullptr;
    WLabel* label_1 = nullptr;

protected:
    virtual bool SetAboutTexts() = 0;

private:
    bool CreateHandler(WEventData& data);
    bool DestroyHandler(WEventData& data);
    WEvent::HandlerId okHandler_ = 0;
};
