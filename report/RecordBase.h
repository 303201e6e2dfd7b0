// The report window's controls, the print dialog and the status bar, made
// when the window is created and deleted when it is destroyed, and the
// window's event table.
#pragma once

#include <memory>
#include <string_view>

#include "platform/WCanvas.h"
#include "platform/WControls.h"
#include "platform/WForm.h"

class __Record_Base : public WModelessDialog {
public:
    __Record_Base();
    ~__Record_Base() override;

    // Connects the event table (the create, close and destroy handlers) and makes the
    // window from the template; the handlers go again with the window, so a
    // report that is never opened carries none.
    bool Create(std::string_view templateName, WForm* owner = nullptr);

    enum Item {
        ID_pictbttn_save = 101,
        ID_pictbttn_copy = 102,
        ID_pictbttn_print = 104,
        ID_pictbttn_help = 105,
        ID_rtb = 106,
        ID_textb = 107,
    };

    WPictureButton* pictbttn_save = nullptr;
    WPictureButton* pictbttn_copy = nullptr;
    WPictureButton* pictbttn_print = nullptr;
    WPictureButton* pictbttn_help = nullptr;
    WRichTextBox* rtb = nullptr;   // the report view
    WTextBox* textb = nullptr;     // the hidden plain-text copy

protected:
    // Called by the create handler once the controls exist, before the form
    // is shown; its result is the handler's.
    virtual bool InitRecordForm() = 0;
    // Connects (or disconnects) the window's own handlers of its controls.
    virtual void ConnectRecordEvents(bool connect) = 0;
    // Stacks the controls; the keyboard order follows it.
    virtual void OrderControls();
    // The window's print dialog; null without a window.
    WPrintDialog* PrintDialog() const;

private:
    bool CreateHandler(WEventData& data);
    bool DestroyHandler(WEventData& data);
    // Makes the parts and connects the event table; disconnecting it deletes
    // the parts.
    void ConnectEventTable();
    void DisconnectEventTable();
    // From Create until the window is gone: the event table's ids, the print
    // dialog and the status bar.
    struct WindowParts;
    std::unique_ptr<WindowParts> parts_;
};
