/*
 * Builds the editor window's controls when the window is created. These are the tool buttons,
 * labels, list, name and number boxes, tab control and status bar, each bound to its item. It then
 * loads the menu and accelerators and sets icons, fonts and limits. The derived InitEditorWindow
 * runs before the window is shown, and it calls CreateTabPages to make the 11 pages. On destroy
 * the derived events are unhooked, the menu is detached, and every control is deleted with its
 * pointer cleared.
 */
#include "editor/StandardBase.h"

#include "common/FormClose.h"
#include "editor/TabPages.h"
#include "platform/WImages.h"

namespace {

constexpr const char* EditorFont = "8.MS Sans Serif";
constexpr const char* ListFont = "8.Fixedsys";
constexpr const char* TabFont = "8.MS Sans Serif.CharSet=238";
constexpr int EditorIcon = 100;
// Fourteen characters, one Windows-1250 byte each, fill exactly the record's name bytes.
constexpr int NameLimit = 14;
constexpr int NumberLimit = 3;
// Tabs of a fixed width; their height follows the font.
constexpr int TabItemWidth = 96;
constexpr int TabItemHeight = 0;

// Loads the icon into a local WIcon, sets it on the button, and shows the button released.
void SetButtonIcon(WPictureButton* button, int iconResource)
{
    WIcon icon;
    icon.Load(iconResource);
    button->SetIcon(icon);
    button->SetButtonState(WButtonState::Released);
}

// The page of tab t, made but without its window.
TabPage* NewPage(int tab)
{
    // Tabs 0 to 9 each get their own page class. Any other tab, which means tab 10 in
    // CreateTabPages, gets the page of kind 0.
    switch (tab) {
    case 0: return new TabSzigEll;
    case 1: return new TabHurok;
    case 2: return new TabAtviteli;
    case 3: return new TabVonali;
    case 4: return new TabTavolvegi;
    case 5: return new TabKozelvegi;
    case 6: return new TabReflexios;
    case 7: return new TabVonaliImp;
    case 8: return new TabJelzaj;
    case 9: return new TabJelzajathallas;
    default: return new TabLezaro;
    }
}

}  // namespace

__Standard_Base::__Standard_Base()
{
    CreateEvent.Connect(MemberHandler(this, &__Standard_Base::CreateHandler));
    CloseEvent.Connect([this](WEventData&) { return DestroyFormWindow(*this); });
    DestroyEvent.Connect(MemberHandler(this, &__Standard_Base::DestroyHandler));
}

// The destroy handler stays connected while the window goes, so the controls are still freed.
__Standard_Base::~__Standard_Base()
{
    CreateEvent.DisconnectAll();
    CloseEvent.DisconnectAll();
    if (WindowExists()) DestroyWindow();
    DestroyEvent.DisconnectAll();
}

bool __Standard_Base::CreateHandler(WEventData& data)
{
    Centre();

    pictbttn_open = MakeBoundControl<WPictureButton>(this, ID_pictbttn_open, "pictbttn_open");
    pictbttn_save = MakeBoundControl<WPictureButton>(this, ID_pictbttn_save, "pictbttn_save");
    pictbttn_send = MakeBoundControl<WPictureButton>(this, ID_pictbttn_send, "pictbttn_send");
    pictbttn_print = MakeBoundControl<WPictureButton>(this, ID_pictbttn_print, "pictbttn_print");
    pictbttn_help = MakeBoundControl<WPictureButton>(this, ID_pictbttn_help, "pictbttn_help");
    label_params = MakeBoundControl<WLabel>(this, ID_label_params, "label_params");
    lb_szabvany = MakeBoundControl<WListBox>(this, ID_lb_szabvany, "lb_szabvany");
    textb_nev = MakeBoundControl<WTextBox>(this, ID_textb_nev, "textb_nev");
    textb_szam = MakeBoundControl<WTextBox>(this, ID_textb_szam, "textb_szam");
    label_equipname = MakeBoundControl<WLabel>(this, ID_label_equipname, "label_equipname");
    label_number = MakeBoundControl<WLabel>(this, ID_label_number, "label_number");
    tabctrl = MakeBoundControl<WTabControl>(this, ID_tabctrl, "tabctrl");
    pictbttn_delete = MakeBoundControl<WPictureButton>(this, ID_pictbttn_delete, "pictbttn_delete");

    statusBar = new WStatusBar;
    statusBar->Create(this);
    SetIconResource(EditorIcon);
    SetFont(EditorFont);
    SetName("Standard");

    menu_szabvany = new WMenu;
    // If the menu fails to load, the submenu and item pointers stay null, and ConnectEditorEvents
    // skips the null items.
    if (menu_szabvany->Load("ID_Standard_menu_szabvany")) {
        menuFile = menu_szabvany->SubMenu(0);
        menuSequences = menu_szabvany->SubMenu(1);
        menuHelp = menu_szabvany->SubMenu(2);
        item_Open = menu_szabvany->FindItem(CMD_Open);
        item_Save = menu_szabvany->FindItem(CMD_Save);
        item_SaveAs = menu_szabvany->FindItem(CMD_SaveAs);
        item_Close = menu_szabvany->FindItem(CMD_Close);
        item_Download = menu_szabvany->FindItem(CMD_Download);
        item_Print = menu_szabvany->FindItem(CMD_Print);
        item_Help = menu_szabvany->FindItem(CMD_Help);
    }
    SetMenu(menu_szabvany);
    LoadAccelerators("ID_Standard_menu_szabvany");

    SetButtonIcon(pictbttn_open, 109);
    SetButtonIcon(pictbttn_save, 110);
    SetButtonIcon(pictbttn_send, 113);
    SetButtonIcon(pictbttn_print, 102);
    SetButtonIcon(pictbttn_delete, 108);
    SetButtonIcon(pictbttn_help, 101);
    label_params->SetAutoSize(true);
    lb_szabvany->SetFont(ListFont);
    textb_nev->SetTextLimit(NameLimit);
    // The record keeps the name's Windows-1250 bytes.
    textb_nev->SetWindows1250Only(true);
    textb_szam->SetTextLimit(NumberLimit);
    tabctrl->SetFont(TabFont);
    tabctrl->SetItemSize(TabItemWidth, TabItemHeight);

    // The derived part runs once every control exists, and its result becomes the create handler's
    // result after Show.
    const bool result = InitEditorWindow(data);
    Show();
    return result;
}

void __Standard_Base::CreateTabPages()
{
    // Tabs are inserted with empty captions; ShowKindOnTab writes the kinds' captions later.
    for (int tab = 0; tab < TabPageCount; ++tab) {
        pages[tab] = NewPage(tab);
        pages[tab]->CreatePage(this);
        tabctrl->InsertTab(tab, "");
    }
    for (int tab = 0; tab < TabPageCount; ++tab) tabctrl->AttachPage(tab, pages[tab]);
}

void __Standard_Base::SetEditorTabOrder()
{
    SetTabOrder({pictbttn_open, pictbttn_save, pictbttn_send, pictbttn_print, pictbttn_help, label_params,
                 lb_szabvany, textb_nev, textb_szam, label_equipname, label_number, tabctrl, pictbttn_delete});
}

bool __Standard_Base::DestroyHandler(WEventData&)
{
    // The derived bindings are removed before any control they refer to is deleted. The menu is
    // detached from the window before it is freed.
    ConnectEditorEvents(false);
    SetMenu(nullptr);
    DeleteControls();
    return false;
}

void __Standard_Base::DeleteControls()
{
    // The items belong to their menu.
    item_Open = item_Save = item_SaveAs = item_Close = item_Download = item_Print = item_Help = nullptr;
    menuFile = menuSequences = menuHelp = nullptr;
    DeleteAndClear(menu_szabvany);
    // The pages' windows went before this one's, as owned windows do.
    for (TabPage*& page : pages) DeleteAndClear(page);
    // The status bar is detached from the window before it is deleted at the end.
    SetStatusBar(nullptr);
    DeleteAndClear(pictbttn_open);
    DeleteAndClear(pictbttn_save);
    DeleteAndClear(pictbttn_send);
    DeleteAndClear(pictbttn_print);
    DeleteAndClear(pictbttn_help);
    DeleteAndClear(label_params);
    DeleteAndClear(lb_szabvany);
    DeleteAndClear(textb_nev);
    DeleteAndClear(textb_szam);
    DeleteAndClear(label_equipname);
    DeleteAndClear(label_number);
    DeleteAndClear(tabctrl);
    DeleteAndClear(pictbttn_delete);
    DeleteAndClear(statusBar);
}
