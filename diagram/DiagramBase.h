// The diagram window's controls: the drawing surface, the three picture
// buttons, the status bar and the print dialog, bound to the items of
// ID_Diagram, and the form's own create, close and destroy handlers.
#pragma once

#include "platform/WCanvas.h"
#include "platform/WControls.h"
#include "platform/WForm.h"

class __Diagram_Base : public WModelessDialog {
public:
    __Diagram_Base();
    ~__Diagram_Base() override;

    enum Item { ID_pic = 102, ID_pictbttn_arrange = 103, ID_pictbttn_print = 104, ID_pictbttn_help = 105 };

    WPrintDialog* printDialog = nullptr;
    WPictureBox* pic = nullptr;
    WPictureButton* pictbttn_arrange = nullptr;
    WPictureButton* pictbttn_print = nullptr;
    WPictureButton* pictbttn_help = nullptr;
    WStatusBar* statusBar = nullptr;

protected:
    // The window's own part of the creation, its last step.
    virtual bool InitDiagramForm(WEventData& data) = 0;
    // Binds (connect) or unbinds the window's handlers.
    virtual void ConnectDiagramEvents(bool connect) = 0;
    // The keyboard and stacking order of the controls.
    virtual void SetDiagramControlOrder();

private:
    bool CreateHandler(WEventData& data);
    bool CloseHandler(WEventData& data);
    bool DestroyHandler(WEventData& data);
};
