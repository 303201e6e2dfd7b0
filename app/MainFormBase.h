// The main window's menus and controls, each bound to its item of
// ID_MainForm, and the form's own create, close and destroy handlers.
#pragma once

#include "platform/WControls.h"
#include "platform/WFileDialog.h"
#include "platform/WForm.h"
#include "platform/WMenu.h"

// A modeless dialog whose controls and menus exist only between its create and destroy handlers;
// outside that span every pointer below is null.
class __MainForm_Base : public WModelessDialog {
public:
    __MainForm_Base();
    ~__MainForm_Base() override;

    // Item ids of the template.
    enum Item {
        // Each control is bound to the template item with its id, so these must match ID_MainForm.
        ID_pictbttn_new = 103, ID_pictbttn_open = 104, ID_pictbttn_save = 105,
        ID_pictbttn_saveAll = 106, ID_pictbttn_delete = 107, ID_pictbttn_record = 108,
        ID_pictbttn_help = 109, ID_label_list = 110, ID_label_time = 111, ID_textb_ido = 113,
        ID_label_id = 114, ID_textb_proxi = 115, ID_label_memo = 116, ID_textb_memo = 117,
        ID_pictbttn_diagram = 118, ID_tv_meres = 119, ID_textb_saveinfo = 120,
        ID_label_saveinfo = 121,
    };
    // Command ids of the main menu and the popup menu.
    enum Command {
        // Menu items are looked up by these ids once the menus load; the popup's commands use ids
        // from 10000 up.
        CMD_Open = 1001, CMD_Save = 1002, CMD_SaveAll = 1003, CMD_Exit = 1005,
        CMD_Upload = 1007, CMD_Download = 1008, CMD_TestDownload = 1009, CMD_Record = 1011,
        CMD_Diagram = 1012, CMD_Delete = 1014, CMD_Com1 = 1016, CMD_Com2 = 1017,
        CMD_Contents = 1019, CMD_MainWindow = 1020, CMD_About = 1022,
        CMD_PopupRecord = 10000, CMD_PopupDiagram = 10001, CMD_PopupDelete = 10003,
    };

    // Owned by the form and deleted in DeleteControls, together with popup; the submenus and items
    // below are only nulled there.
    WMenu* menuMain = nullptr;
    WMenu* menuFile = nullptr;
    WMenuItem* item_Open = nullptr;
    WMenuItem* item_Save = nullptr;
    WMenuItem* item_SaveAll = nullptr;
    WMenuItem* item_Exit = nullptr;
    WMenu* menuMeasurements = nullptr;
    WMenuItem* item_Upload = nullptr;
    WMenuItem* item_Download = nullptr;
    WMenuItem* item_TestDownload = nullptr;
    WMenuItem* item_Record = nullptr;
    WMenuItem* item_Diagram = nullptr;
    WMenuItem* item_Delete = nullptr;
    WMenu* menuCommunication = nullptr;
    WMenuItem* item_Com1 = nullptr;
    WMenuItem* item_Com2 = nullptr;
    WMenu* menuHelp = nullptr;
    WMenuItem* item_Contents = nullptr;
    WMenuItem* item_MainWindow = nullptr;
    WMenuItem* item_About = nullptr;
    WPopupMenu* popup = nullptr;
    WMenuItem* popup_Record = nullptr;
    WMenuItem* popup_Diagram = nullptr;
    WMenuItem* popup_Delete = nullptr;

    // Each control pointer is set in the create handler and deleted and nulled in the destroy
    // handler.
    WPictureButton* pictbttn_new = nullptr;
    WPictureButton* pictbttn_open = nullptr;
    WPictureButton* pictbttn_save = nullptr;
    WPictureButton* pictbttn_saveAll = nullptr;
    WPictureButton* pictbttn_delete = nullptr;
    WPictureButton* pictbttn_record = nullptr;
    WPictureButton* pictbttn_help = nullptr;
    WLabel* label_list = nullptr;
    WLabel* label_time = nullptr;
    // Also published through SetSharedFileDialog while the window exists.
    WFileDialog* fileDialog = nullptr;
    WTextBox* textb_ido = nullptr;
    WLabel* label_id = nullptr;
    WTextBox* textb_proxi = nullptr;
    WLabel* label_memo = nullptr;
    WTextBox* textb_memo = nullptr;
    WPictureButton* pictbttn_diagram = nullptr;
    WTreeView* tv_meres = nullptr;
    WTextBox* textb_saveinfo = nullptr;
    WLabel* label_saveinfo = nullptr;
    // Detached with SetStatusBar(nullptr) first and deleted last.
    WStatusBar* statusBar = nullptr;

protected:
    // The program's part of the window creation; its result is the create
    // handler's.
    virtual bool InitMainWindow(WEventData& data) = 0;
    // Called with true in the create handler after every control and menu exists, and with false
    // in the destroy handler before they are deleted.
    virtual void ConnectMainFormEvents(bool connect) = 0;
    // Runs first in the destroy handler.
    virtual void CloseSerialPort() = 0;
    // Re-stacks the controls in their declaration order.
    virtual void SetMainFormTabOrder();

private:
    bool CreateHandler(WEventData& data);
    bool CloseHandler(WEventData& data);
    // Closes the port, drops the bindings, detaches the menu and deletes the controls, in that
    // order.
    bool DestroyHandler(WEventData& data);
    void DeleteControls();
};
