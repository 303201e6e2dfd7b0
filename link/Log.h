// The communication log window: a list of diagnostic lines and "Töröl" that
// empties it. No command opens it; while its window does not exist every line
// is dropped.
#pragma once

#include "platform/WControls.h"
#include "platform/WForm.h"
#include "platform/WString.h"

class __Log_Base : public WModelessDialog {
public:
    __Log_Base();
    ~__Log_Base() override;

    enum Item { ID_lb_log = 101, ID_cb_1 = 102 };

    WListBox* lb_log = nullptr;
    WCommandButton* cb_1 = nullptr;

protected:
    virtual bool ClearLog(WEventData& data) = 0;

private:
    bool CreateHandler(WEventData& data);
    bool DestroyHandler(WEventData& data);
};

class Log : public __Log_Base {
public:
    ~Log() override;

protected:
    bool ClearLog(WEventData& data) override;
};

// The one log window object, built at start-up.
extern Log* const TheLog;
