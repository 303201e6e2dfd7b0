// The parameter editor's controls: its menu with the accelerators, the
// tool buttons, the list of sequences, the name and number boxes, the tab
// control with the eleven pages, the status bar, bound to ID_Standard, and
// the form's own create, close and destroy handlers.
#pragma once

#include <array>

#include "editor/SequenceKinds.h"
#include "platform/WControls.h"
#include "platform/WForm.h"
#include "platform/WMenu.h"
#include "platform/WTabControl.h"

class TabPage;

class __Standard_Base : public WModelessDialog {
public:
    __Standard_Base();
    ~__Standard_Base() override;  // destroys the window when it still exists

    // Item ids of the template.
    enum Item {
        ID_pictbttn_open = 102, ID_pictbttn_save = 103, ID_pictbttn_send = 104, ID_pictbttn_print = 105,
        ID_pictbttn_help = 106, ID_label_params = 107, ID_lb_szabvany = 108, ID_textb_nev = 109,
        ID_textb_szam = 110, ID_label_equipname = 111, ID_label_number = 112, ID_tabctrl = 114,
        ID_pictbttn_delete = 115,
    };
    // Command ids of the menu.
    enum Command {
        CMD_Open = 1001, CMD_Save = 1002, CMD_SaveAs = 1003, CMD_Close = 1005,
        CMD_Download = 1007, CMD_Print = 1009, CMD_Help = 1011,
    };

    // Each null while the window does not exist.
    WMenu* menu_szabvany = nullptr;
    WMenu* menuFile = nullptr;
    WMenuItem* item_Open = nullptr;
    WMenuItem* item_Save = nullptr;
    WMenuItem* item_SaveAs = nullptr;
    WMenuItem* item_Close = nullptr;
    WMenu* menuSequences = nullptr;
    WMenuItem* item_Download = nullptr;
    WMenuItem* item_Print = nullptr;
    WMenu* menuHelp = nullptr;
    WMenuItem* item_Help = nullptr;
    WPictureButton* pictbttn_open = nullptr;
    WPictureButton* pictbttn_save = nullptr;
    WPictureButton* pictbttn_send = nullptr;
    WPictureButton* pictbttn_print = nullptr;
    WPictureButton* pictbttn_help = nullptr;
    WLabel* label_params = nullptr;
    WListBox* lb_szabvany = nullptr;
    WTextBox* textb_nev = nullptr;
    WTextBox* textb_szam = nullptr;
    WLabel* label_equipname = nullptr;
    WLabel* label_number = nullptr;
    // The pages of tabs 0 to 10: TabSzigEll, TabHurok, TabAtviteli, TabVonali,
    // TabTavolvegi, TabKozelvegi, TabReflexios, TabVonaliImp, TabJelzaj,
    // TabJelzajathallas, TabLezaro. Owned; deleted when the window goes.
    std::array<TabPage*, TabPageCount> pages{};
    WTabControl* tabctrl = nullptr;
    WPictureButton* pictbttn_delete = nullptr;
    WStatusBar* statusBar = nullptr;

protected:
    // The program's part of the window creation, once the controls exist.
    virtual bool InitEditorWindow(WEventData& data) = 0;
    // Connects or disconnects the program's own handlers.
    virtual void ConnectEditorEvents(bool connect) = 0;
    // Makes the eleven pages as children of the window and attaches them to
    // their tabs.
    void CreateTabPages();
    // Hands the keyboard order of the window's own controls to the library.
    virtual void SetEditorTabOrder();

private:
    bool CreateHandler(WEventData& data);
    bool DestroyHandler(WEventData& data);
    void DeleteControls();
};
