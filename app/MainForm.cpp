/*
 * Implements the main window's program side: its start-up, event bindings, port choice, tool
 * button hints and command enabling. The constructor sets the program folder and the paths built
 * from it, and creates the serial port, its measurement link and both parameter editors.
 * InitMainWindow runs from the base create handler. It fills the captions, icons, image lists,
 * hints and menu texts, opens the port, sets the command states and shows the About box before the
 * window itself. Every binding goes through bindings_, so a single ConnectMainFormEvents(false)
 * drops them all.
 */
#include "app/MainForm.h"

#include "app/About.h"
#include "app/Globals.h"
#include "app/Version.h"
#include "editor/Standard.h"
#include "common/Help.h"
#include "common/Hints.h"
#include "common/Messages.h"
#include "common/PortSetting.h"
#include "common/ProgramPaths.h"
#include "link/Serial.h"
#include "report/Record.h"

namespace {

WString MainCaption() { return WString::Format("KDV-520 %s", ProgramVersion); }
constexpr int MainWindowHelpTopic = 4;
constexpr const char* PortWarning =
    "Nem sikerült megnyitni a soros portot.\nAz adatok le- és feltöltése nem lehetséges.";

// Image lists of the tree: 16 x 16 with mask, room for 10, growing by 5.
constexpr int TreeImageSize = 16;
constexpr int TreeImagesInitial = 10;
constexpr int TreeImagesGrow = 5;

// Resource ids of the icons loaded for the tree's state and node image lists.
enum IconResource { PassedIcon = 105, FailedIcon = 106, BlankIcon = 112, ReportIcon = 107, DiagramIcon = 103 };

// Menu texts shown at run time; the template holds placeholders.
constexpr const char* TextOpen = "Mérési eredmények be&olvasása fájlból\tCtrl+O";
constexpr const char* TextSave = "Kiválasztott mérési eredmény fájlba írá&sa\tCtrl+S";
constexpr const char* TextSaveAll = "Összes mérés eredményének mentése fájlb&a";
constexpr const char* TextExit = "&Kilépés";
constexpr const char* TextUpload = "Mérési eredmények &feltöltése a műszerről\tCtrl+F";
constexpr const char* TextDownload = "&Méréssorozatok összeállítása\tCtrl+M";
constexpr const char* TextTestDownload = "&Tesztsorozatok összeállítása\tCtrl+T";
constexpr const char* TextRecord = "Mérési &jegyzőkönyv\tCtrl+J";
constexpr const char* TextDiagram = "&Diagram rajzolás\tCtrl+D";
constexpr const char* TextDelete = "Mérés törlése a listából";
constexpr const char* TextContents = "&Tartalom";
constexpr const char* TextMainWindow = "A &főablak\tF1";
constexpr const char* TextAbout = "&A programról...";
constexpr const char* TextHelpButton = "&Súgó";

// A menu item is null when the menu template did not load or lacks that command, so a null item is
// skipped.
void SetItemText(WMenuItem* item, const char* text)
{
    if (item) item->SetText(text);
}

void SetMenuText(WMenu* menu, const char* text)
{
    if (menu) menu->SetText(text);
}

}  // namespace

MainForm::MainForm()
{
    // ProgramFolder is set first, since the result file and help file paths are built from it.
    ProgramFolder = WFilePath::ProgramFolder();
    LastResultFile = ProgramFolder + "Meres";
    HelpFilePath = ProgramFolder + "NDQ2000.hlp";
    serial = new Serial;
    // The link and both editors share this one serial port; link points at the member link, which
    // lives as long as the form.
    serialLink_.SetSerial(serial);
    link = &serialLink_;
    // Standard first; their windows come when they are opened.
    TheStandardEditor = new Standard(serial);
    TheTestEditor = new Standard(serial);
    // Every measurement made from now on gets its report object.
    RegisterRecordMaker();
}

MainForm::~MainForm()
{
    delete serial;
    serialLink_.SetSerial(nullptr);
    CloseAllMeasurementDiagrams();
    DeleteAndClear(TheStandardEditor);
    DeleteAndClear(TheTestEditor);
    DeleteAllMeasurements();
}

void MainForm::Bind(WEvent& event, WEvent::Handler handler)
{
    // bindings_ remembers each connection, so DisconnectAll can undo all of them at once.
    bindings_.Bind(event, std::move(handler));
}

void MainForm::ConnectMainFormEvents(bool connect)
{
    // The destroy handler calls this with false before the controls whose events were bound are
    // deleted.
    if (!connect) {
        bindings_.DisconnectAll();
        return;
    }
    Bind(CloseEvent, MemberHandler(this, &MainForm::ConfirmExit));
    Bind(MouseMoveEvent, MemberHandler(this, &MainForm::ClearStatusHint));

    // Each tool button shows its own hint on mouse move, while a move over the form itself clears
    // it.
    for (const auto& [button, hint] : HintedButtons()) {
        // The hint is captured by value because the array returned by HintedButtons is a temporary
        // that ends with the loop.
        Bind(button->MouseMoveEvent, [this, hint = hint](WEventData&) {
            SetStatusHint(MainFormHints[hint], shownHint, hintDisplay);
            return false;
        });
    }

    Bind(pictbttn_help->ClickEvent, MemberHandler(this, &MainForm::ShowMainWindowHelp));
    Bind(tv_meres->RightButtonDownEvent, MemberHandler(this, &MainForm::ShowTreeContextMenu));
    // Menu items are bound only when they were found, since their pointers may be null.
    if (item_Exit) Bind(item_Exit->ClickEvent, MemberHandler(this, &MainForm::Exit));
    if (item_Com1) Bind(item_Com1->ClickEvent, MemberHandler(this, &MainForm::SelectCom1));
    if (item_Com2) Bind(item_Com2->ClickEvent, MemberHandler(this, &MainForm::SelectCom2));
    if (item_Contents) Bind(item_Contents->ClickEvent, MemberHandler(this, &MainForm::ShowMainWindowHelp));
    if (item_MainWindow) Bind(item_MainWindow->ClickEvent, MemberHandler(this, &MainForm::ShowMainWindowHelp));
    if (item_About) Bind(item_About->ClickEvent, MemberHandler(this, &MainForm::ShowAbout));
    ConnectMeasurementEvents();
    ConnectEditorCommands();
}

bool MainForm::InitMainWindow(WEventData&)
{
    SetCaption(MainCaption());

    passedIcon.Load(PassedIcon);
    failedIcon.Load(FailedIcon);
    blankIcon.Load(BlankIcon);
    reportIcon.Load(ReportIcon);
    diagramIcon.Load(DiagramIcon);

    // State images are indexed by state number: 1 shows failed, 2 passed and 3 blank, so index 0
    // is filled only to keep that alignment.
    stateImages.Create(TreeImageSize, TreeImageSize, true, TreeImagesInitial, TreeImagesGrow);
    stateImages.Add(failedIcon);  // state 0 shows nothing; its image is never used
    stateImages.Add(failedIcon);
    stateImages.Add(passedIcon);
    stateImages.Add(blankIcon);
    nodeImages.Create(TreeImageSize, TreeImageSize, true, TreeImagesInitial, TreeImagesGrow);
    // Node images: index 0 is the report icon, index 1 the diagram icon.
    nodeImages.Add(reportIcon);
    nodeImages.Add(diagramIcon);
    tv_meres->SetStateImageList(&stateImages);
    tv_meres->SetImageList(&nodeImages);

    // Hints are written into the status bar that the base create handler made before calling this.
    hintDisplay = StatusBar();

    // Each hint is made from the text of the matching menu command, so a button and its menu item
    // describe the command alike; the help button's hint comes from TextHelpButton.
    MenuTextToHint(TextUpload, MainFormHints[HintNew]);
    MenuTextToHint(TextOpen, MainFormHints[HintOpen]);
    MenuTextToHint(TextSave, MainFormHints[HintSave]);
    MenuTextToHint(TextSaveAll, MainFormHints[HintSaveAll]);
    MenuTextToHint(TextDelete, MainFormHints[HintDelete]);
    MenuTextToHint(TextRecord, MainFormHints[HintRecord]);
    MenuTextToHint(TextDiagram, MainFormHints[HintDiagram]);
    MenuTextToHint(TextHelpButton, MainFormHints[HintHelp]);
    // A screen reader names each tool button by its hint.
    for (const auto& [button, hint] : HintedButtons()) button->SetAccessibleName(MainFormHints[hint]);

    SetMenuText(menuFile, "&Fájl");
    SetMenuText(menuMeasurements, "&Mérések");
    SetMenuText(menuCommunication, "&Kommunikáció");
    SetMenuText(menuHelp, "&Súgó");
    SetItemText(item_Open, TextOpen);
    SetItemText(item_Save, TextSave);
    SetItemText(item_SaveAll, TextSaveAll);
    SetItemText(item_Exit, TextExit);
    SetItemText(item_Upload, TextUpload);
    SetItemText(item_Download, TextDownload);
    SetItemText(item_TestDownload, TextTestDownload);
    SetItemText(item_Record, TextRecord);
    SetItemText(item_Diagram, TextDiagram);
    SetItemText(item_Delete, TextDelete);
    SetItemText(item_Contents, TextContents);
    SetItemText(item_MainWindow, TextMainWindow);
    SetItemText(item_About, TextAbout);
    SetItemText(popup_Record, TextRecord);
    SetItemText(popup_Diagram, TextDiagram);
    SetItemText(popup_Delete, TextDelete);
    label_saveinfo->SetText("Mentési információ");
    label_list->SetText("Mérések listája:");
    label_time->SetText("A mérés ideje: ");
    label_id->SetText("A mérést végző azonosítója: ");
    label_memo->SetText("Megjegyzés: ");

    // COM1 is ticked first and corrected from the settings file once the window is shown.
    SetComCheckMarks(true);

    // The open takes the port actually used from the settings file; the
    // window works on without it.
    serial->SetPortName(DefaultPort);
    if (!serial->Open()) ShowMessage(0, "%s", PortWarning);

    UpdateCommandStates();
    // The About box is modal, so the main window is shown only after the user closes it.
    ShowAboutBox();
    Show();

    // A stored port equal to DefaultPort ticks item_Com1; any other stored value ticks item_Com2.
    SetComCheckMarks(ReadPortSetting() == DefaultPort);
    return false;
}

void MainForm::SetComCheckMarks(bool com1)
{
    if (item_Com1) item_Com1->Check(com1);
    if (item_Com2) item_Com2->Check(!com1);
}

void MainForm::UpdateCommandStates()
{
    const std::size_t n = measurements.Count();
    // Example: with no measurement every command here is disabled; with one, save, delete, record,
    // diagram and the memo box are enabled but save-all is not; with two or more, all are enabled.
    const bool any = n >= 1;
    // The tool buttons and the memo box are used without a null check, so this runs only after the
    // create handler has made them.
    for (WControl* control : std::initializer_list<WControl*>{pictbttn_save, pictbttn_delete, pictbttn_record,
                                                              pictbttn_diagram, textb_memo})
        control->Enable(any);
    for (WMenuItem* item : {item_Save, item_Record, item_Diagram, item_Delete})
        if (item) item->Enable(any);
    pictbttn_saveAll->Enable(n >= 2);
    if (item_SaveAll) item_SaveAll->Enable(n >= 2);
}

// The open takes the port from the settings file, so the tick follows the
// file: a choice that could not be stored leaves the port in use ticked, and
// the user is told why.
void MainForm::SelectCom(const char* port)
{
    WString problem;
    if (!WritePortSetting(port, &problem))
        ShowMessage(0, "Nem sikerült elmenteni a soros port választását a '%s' fájlba:\n%s",
                    PortSettingsFile().c_str(), problem.c_str());
    SetComCheckMarks(ReadPortSetting() == DefaultPort);
    // The port is reopened with the chosen name even when the write failed, so the choice still
    // applies while the program runs.
    serial->Close();
    serial->SetPortName(port);
    if (!serial->Open()) ShowMessage(0, "%s", PortWarning);
}

bool MainForm::SelectCom1(WEventData&)
{
    SelectCom("COM1");
    return false;
}

bool MainForm::SelectCom2(WEventData&)
{
    SelectCom("COM2");
    return false;
}

void MainForm::CloseSerialPort()
{
    serial->Close();
}

bool MainForm::ClearStatusHint(WEventData&)
{
    SetStatusHint(WString(), shownHint, hintDisplay);
    return false;
}

bool MainForm::ShowMainWindowHelp(WEventData&)
{
    // The help button and both help menu items all lead here.
    ShowHelpTopic(TheMainForm, MainWindowHelpTopic);
    return false;
}

bool MainForm::ShowAbout(WEventData&)
{
    ShowAboutBox();
    return false;
}

bool MainForm::Exit(WEventData&)
{
    // Only posts the close, so exiting runs through the close event's handlers just as the
    // window's own close does.
    PostClose();
    return false;
}

bool MainForm::ShowTreeContextMenu(WEventData& data)
{
    // The node under the right click is selected first so the popup's commands act on it; a click
    // on empty space shows no menu.
    const WTreeNode node = tv_meres->NodeAt(data.x, data.y);
    if (!node) return false;
    tv_meres->SelectNode(node);
    if (popup) popup->Track(this);
    return false;
}

// Adding a hint value needs a pair here too, since both loops over this list dereference each
// button.
std::array<std::pair<WPictureButton*, MainFormHint>, MainFormHintCount> MainForm::HintedButtons() const
{
    return {{
        {pictbttn_new, HintNew},         {pictbttn_open, HintOpen},     {pictbttn_save, HintSave},
        {pictbttn_saveAll, HintSaveAll}, {pictbttn_delete, HintDelete}, {pictbttn_record, HintRecord},
        {pictbttn_diagram, HintDiagram}, {pictbttn_help, HintHelp},
    }};
}
