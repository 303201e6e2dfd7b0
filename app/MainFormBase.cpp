/*
 * Builds and tears down the main window's controls and menus. The constructor hooks the create,
 * close and destroy handlers. The create handler binds each control to its template item, creates
 * the shared file dialog and the status bar, loads the main menu, the accelerators and the popup
 * menu, and styles everything. Only after that does it call the subclass's ConnectMainFormEvents
 * and InitMainWindow, which use all of these. Closing destroys the window, and the destroy handler
 * closes the port, drops the subclass's bindings, detaches the menu and deletes each owned object,
 * nulling its pointer.
 */
#include "app/MainFormBase.h"

#include "common/FormClose.h"
#include "common/MainWindow.h"
#include "platform/WImages.h"

namespace {

constexpr const char* MainFormFont = "8.MS Sans Serif";
constexpr const char* TreeFont = "8.MS Sans Serif.CharSet=238";
constexpr int MainFormIcon = 100;  // hand-held instrument
// The tool buttons' pictures, in the order of the buttons.
constexpr int ReceiveIcon = 104;   // instrument with an arrow out
constexpr int OpenIcon = 109;      // open folder
constexpr int SaveIcon = 110;      // saving into a folder
constexpr int SaveAllIcon = 111;   // several documents into a folder
constexpr int DeleteIcon = 108;    // eraser
constexpr int RecordIcon = 107;    // clipboard
constexpr int DiagramIcon = 103;   // line chart
constexpr int HelpIcon = 101;      // book with a question mark
// Largest number of characters the memo box accepts.
constexpr int MemoLimit = 65535;
// The file dialog's flags: explorer style with hook, no read-only box.
constexpr unsigned FileDialogFlags = 0x80024;

}  // namespace

__MainForm_Base::__MainForm_Base()
{
    // Handlers are connected in the constructor, so they are in place before Create makes the
    // window.
    CreateEvent.Connect(MemberHandler(this, &__MainForm_Base::CreateHandler));
    CloseEvent.Connect(MemberHandler(this, &__MainForm_Base::CloseHandler));
    DestroyEvent.Connect(MemberHandler(this, &__MainForm_Base::DestroyHandler));
}

__MainForm_Base::~__MainForm_Base()
{
    // The create and close handlers are disconnected before the window is destroyed, the destroy
    // handler only after it.
    CreateEvent.DisconnectAll();
    CloseEvent.DisconnectAll();
    if (WindowExists()) DestroyWindow();
    DestroyEvent.DisconnectAll();
}

bool __MainForm_Base::CreateHandler(WEventData& data)
{
    Centre();

    pictbttn_new = MakeBoundControl<WPictureButton>(this, ID_pictbttn_new, "pictbttn_new");
    pictbttn_open = MakeBoundControl<WPictureButton>(this, ID_pictbttn_open, "pictbttn_open");
    pictbttn_save = MakeBoundControl<WPictureButton>(this, ID_pictbttn_save, "pictbttn_save");
    pictbttn_saveAll = MakeBoundControl<WPictureButton>(this, ID_pictbttn_saveAll, "pictbttn_saveAll");
    pictbttn_delete = MakeBoundControl<WPictureButton>(this, ID_pictbttn_delete, "pictbttn_delete");
    pictbttn_record = MakeBoundControl<WPictureButton>(this, ID_pictbttn_record, "pictbttn_record");
    pictbttn_help = MakeBoundControl<WPictureButton>(this, ID_pictbttn_help, "pictbttn_help");
    label_list = MakeBoundControl<WLabel>(this, ID_label_list, "label_list");
    label_time = MakeBoundControl<WLabel>(this, ID_label_time, "label_time");
    fileDialog = new WFileDialog;
    // The dialog is shared through SetSharedFileDialog until DeleteControls clears it.
    SetSharedFileDialog(fileDialog);
    textb_ido = MakeBoundControl<WTextBox>(this, ID_textb_ido, "textb_ido");
    label_id = MakeBoundControl<WLabel>(this, ID_label_id, "label_id");
    textb_proxi = MakeBoundControl<WTextBox>(this, ID_textb_proxi, "textb_proxi");
    label_memo = MakeBoundControl<WLabel>(this, ID_label_memo, "label_memo");
    textb_memo = MakeBoundControl<WTextBox>(this, ID_textb_memo, "textb_memo");
    pictbttn_diagram = MakeBoundControl<WPictureButton>(this, ID_pictbttn_diagram, "pictbttn_diagram");
    tv_meres = MakeBoundControl<WTreeView>(this, ID_tv_meres, "tv_meres");
    textb_saveinfo = MakeBoundControl<WTextBox>(this, ID_textb_saveinfo, "textb_saveinfo");
    label_saveinfo = MakeBoundControl<WLabel>(this, ID_label_saveinfo, "label_saveinfo");

    // The status bar exists before InitMainWindow, which takes it as the hint display.
    statusBar = new WStatusBar;
    statusBar->Create(this);
    SetStatusBar(statusBar);

    SetIconResource(MainFormIcon);
    SetFont(MainFormFont);
    SetName("MainForm");

    menuMain = new WMenu;
    // If the template does not load, every submenu and item pointer stays null, and SetMenu still
    // receives menuMain.
    if (menuMain->Load("ID_MainForm_menuMain")) {
        menuFile = menuMain->SubMenu(0);
        menuMeasurements = menuMain->SubMenu(1);
        menuCommunication = menuMain->SubMenu(2);
        menuHelp = menuMain->SubMenu(3);
        item_Open = menuMain->FindItem(CMD_Open);
        item_Save = menuMain->FindItem(CMD_Save);
        item_SaveAll = menuMain->FindItem(CMD_SaveAll);
        item_Exit = menuMain->FindItem(CMD_Exit);
        item_Upload = menuMain->FindItem(CMD_Upload);
        item_Download = menuMain->FindItem(CMD_Download);
        item_TestDownload = menuMain->FindItem(CMD_TestDownload);
        item_Record = menuMain->FindItem(CMD_Record);
        item_Diagram = menuMain->FindItem(CMD_Diagram);
        item_Delete = menuMain->FindItem(CMD_Delete);
        item_Com1 = menuMain->FindItem(CMD_Com1);
        item_Com2 = menuMain->FindItem(CMD_Com2);
        item_Contents = menuMain->FindItem(CMD_Contents);
        item_MainWindow = menuMain->FindItem(CMD_MainWindow);
        item_About = menuMain->FindItem(CMD_About);
    }
    SetMenu(menuMain);
    // Accelerators load from the same resource name as the main menu.
    LoadAccelerators("ID_MainForm_menuMain");
    popup = new WPopupMenu;
    // If the popup does not load, its item pointers stay null and popup is still kept.
    if (popup->Load("ID_MainForm_popup")) {
        popup_Record = popup->FindItem(CMD_PopupRecord);
        popup_Diagram = popup->FindItem(CMD_PopupDiagram);
        popup_Delete = popup->FindItem(CMD_PopupDelete);
    }

    pictbttn_new->SetIconResource(ReceiveIcon);
    pictbttn_open->SetIconResource(OpenIcon);
    pictbttn_save->SetIconResource(SaveIcon);
    pictbttn_saveAll->SetIconResource(SaveAllIcon);
    pictbttn_delete->SetIconResource(DeleteIcon);
    pictbttn_record->SetIconResource(RecordIcon);
    pictbttn_diagram->SetIconResource(DiagramIcon);
    pictbttn_help->SetIconResource(HelpIcon);
    for (WLabel* label : {label_list, label_time, label_id, label_memo, label_saveinfo})
        label->SetAutoSize(true);

    fileDialog->SetOwner(this);
    fileDialog->SetFlags(FileDialogFlags);
    fileDialog->SetFolder("C:\\");

    textb_memo->SetTextLimit(MemoLimit);
    textb_memo->SetWindows1250Only(true);
    tv_meres->SetFont(TreeFont);

    // Events are bound only after every control and menu item above exists, since the subclass
    // binds to them directly.
    ConnectMainFormEvents(true);
    SetMainFormTabOrder();

    // Show runs whatever InitMainWindow returns.
    const bool result = InitMainWindow(data);
    Show();
    return result;
}

void __MainForm_Base::SetMainFormTabOrder()
{
    SetTabOrder({pictbttn_new, pictbttn_open, pictbttn_save, pictbttn_saveAll, pictbttn_delete,
                 pictbttn_record, pictbttn_help, label_list, label_time, textb_ido, label_id,
                 textb_proxi, label_memo, textb_memo, pictbttn_diagram, tv_meres, textb_saveinfo,
                 label_saveinfo});
}

bool __MainForm_Base::CloseHandler(WEventData&)
{
    // Closing destroys the window at once; for the main window DestroyFormWindow also posts the
    // quit message.
    return DestroyFormWindow(*this);
}

bool __MainForm_Base::DestroyHandler(WEventData&)
{
    // The port closes and the subclass's bindings are dropped before DeleteControls, because those
    // bindings hold the controls' events.
    CloseSerialPort();
    ConnectMainFormEvents(false);
    // The menu is detached from the window before menuMain is deleted.
    SetMenu(nullptr);
    DeleteControls();
    return false;
}

void __MainForm_Base::DeleteControls()
{
    // The items belong to their menus.
    item_Open = item_Save = item_SaveAll = item_Exit = item_Upload = item_Download =
        item_TestDownload = item_Record = item_Diagram = item_Delete = item_Com1 = item_Com2 =
            item_Contents = item_MainWindow = item_About = nullptr;
    popup_Record = popup_Diagram = popup_Delete = nullptr;
    menuFile = menuMeasurements = menuCommunication = menuHelp = nullptr;
    // Only the two menu roots are deleted; the submenus are nulled like the items.
    DeleteAndClear(menuMain);
    DeleteAndClear(popup);

    // The status bar is detached here but deleted last.
    SetStatusBar(nullptr);
    DeleteAndClear(pictbttn_new);
    DeleteAndClear(pictbttn_open);
    DeleteAndClear(pictbttn_save);
    DeleteAndClear(pictbttn_saveAll);
    DeleteAndClear(pictbttn_delete);
    DeleteAndClear(pictbttn_record);
    DeleteAndClear(pictbttn_help);
    DeleteAndClear(label_list);
    DeleteAndClear(label_time);
    // The shared slot is cleared before the dialog is deleted, so it never holds a freed dialog.
    SetSharedFileDialog(nullptr);
    DeleteAndClear(fileDialog);
    DeleteAndClear(textb_ido);
    DeleteAndClear(label_id);
    DeleteAndClear(textb_proxi);
    DeleteAndClear(label_memo);
    DeleteAndClear(textb_memo);
    DeleteAndClear(pictbttn_diagram);
    DeleteAndClear(tv_meres);
    DeleteAndClear(textb_saveinfo);
    DeleteAndClear(label_saveinfo);
    DeleteAndClear(statusBar);
}
