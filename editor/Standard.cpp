/*
 * Creates the parameter editor in either mode and wires its events once the base has built the
 * controls. It also handles closing, help, clearing and selection changes. The records are
 * allocated at construction and outlive the window. Opening a window that already exists only
 * brings it forward; otherwise the base's create handler runs InitEditorWindow. A selection change
 * stores the shown sequence before showing the next one.
 */
#include "editor/Standard.h"

#include "common/Help.h"
#include "common/Hints.h"
#include "common/MainWindow.h"
#include "common/ProgramPaths.h"
#include "editor/TabPage.h"

namespace {

constexpr int EditorHelpTopic = 7;
// The current file of a fresh editor: untitled, in the program's folder of
// parameter files.
constexpr const char* ParameterFolder = "Szabvany/";
constexpr const char* UntitledName = "Névtelen";
constexpr const char* TestNamePrefix = "Teszt";

}  // namespace

Standard* TheStandardEditor = nullptr;
Standard* TheTestEditor = nullptr;

// The start path has a name but no extension, so a fresh editor counts as unnamed.
Standard::Standard(Serial* mainWindowSerial)
    : records(std::make_unique<SequenceRecords>()), mainWindowSerial_(mainWindowSerial)
{
    // Each record starts as a blank name with its terminator and zeros.
    parameterFile = ProgramFolder + ParameterFolder + UntitledName;
}

Standard::~Standard()
{
    // While the derived part still exists: the destroy handler calls into it.
    if (WindowExists()) DestroyWindow();
}

int Standard::ListedSequenceCount() const
{
    return mode == TestMode ? TestSequenceCount : SequenceCount;
}

void Standard::ShowStandardEditor()
{
    OpenWindow(StandardMode);
}

// Creating the window already fills the list before the test names are written, so the list is
// filled again afterwards. When the window exists, the names are rewritten over records 0 to 4.
// The name box stays disabled because the test names are fixed.
void Standard::ShowTestEditor()
{
    OpenWindow(TestMode);
    if (textb_nev) textb_nev->Enable(false);
    WriteTestNames();
    FillSequenceList();
}

void Standard::OpenWindow(std::int32_t openingMode)
{
    // The mode is set before Create so that ListedSequenceCount already sees it while the list is
    // first filled.
    mode = openingMode;
    if (WindowExists()) {
        Restore();
        Activate();
        return;
    }
    Create("ID_Standard");
}

void Standard::ResetRecords()
{
    if (!records) records = std::make_unique<SequenceRecords>();
    // Every record becomes a default record: blank name, zero terminator, all values and mask 0.
    records->fill(SZABVANY());
}

void Standard::WriteTestNames()
{
    if (!records) return;
    for (int i = 1; i <= TestSequenceCount; ++i) {
        // Six characters; the other eight name bytes keep what they hold.
        const WString name = WString::Format("%s%d", TestNamePrefix, i);
        SZABVANY& record = (*records)[i - 1];
        // Only the characters of "TesztN" are copied, so the rest of each name keeps its earlier
        // bytes.
        for (std::size_t c = 0; c < name.Length() && c < SequenceNameLength; ++c) record.name[c] = name.Std()[c];
    }
}

bool Standard::InitEditorWindow(WEventData&)
{
    // The events are bound before the pages exist. The serial link is taken here from the
    // constructor's argument, so it is set only once a window has been created.
    ConnectEditorEvents(true);
    CreateTabPages();
    for (TabPage* page : pages) page->SetEditor(this);
    SetEditorTabOrder();
    serial = mainWindowSerial_;
    EnableEditorControls();
    FillSequenceList();
    SetEditorTexts();
    ShowParameterFileCaption();
    ShowCurrentSequence();
    return false;
}

void Standard::Bind(WEvent& event, WEvent::Handler handler)
{
    bindings_.Bind(event, std::move(handler));
}

void Standard::ConnectEditorEvents(bool connect)
{
    if (!connect) {
        // Every binding made through Bind is undone together, with no per-handler ids to keep.
        bindings_.DisconnectAll();
        return;
    }
    Bind(CloseEvent, MemberHandler(this, &Standard::CloseStep));
    Bind(MouseMoveEvent, [this](WEventData&) {
        SetStatusHint(WString(), shownHint, hintDisplay);
        return false;
    });
    for (const auto& [button, hint] : HintedButtons()) {
        // Each button's hint index is captured by value, so each button shows its own hint.
        Bind(button->MouseMoveEvent, [this, hint = hint](WEventData&) {
            SetStatusHint(EditorHints[hint], shownHint, hintDisplay);
            return false;
        });
    }
    if (item_Close) Bind(item_Close->ClickEvent, [this](WEventData&) {
        PostClose();
        return false;
    });
    if (item_Help) Bind(item_Help->ClickEvent, MemberHandler(this, &Standard::HelpClicked));
    Bind(pictbttn_help->ClickEvent, MemberHandler(this, &Standard::HelpClicked));
    Bind(pictbttn_delete->ClickEvent, MemberHandler(this, &Standard::ClearClicked));
    Bind(lb_szabvany->SelectEvent, MemberHandler(this, &Standard::SequenceSelected));
    BindFileAndSendCommands();
}

bool Standard::CloseStep(WEventData&)
{
    if (WForm* mainWindow = MainWindowForm()) {
        mainWindow->Restore();
        mainWindow->Activate();
    }
    return false;
}

bool Standard::HelpClicked(WEventData&)
{
    ShowHelpTopic(this, EditorHelpTopic);
    return false;
}

bool Standard::ClearClicked(WEventData&)
{
    ClearAllSequences();
    return false;
}

bool Standard::SequenceSelected(WEventData&)
{
    // The sequence shown until now goes into its record first; a refused
    // field keeps it shown, with the user's texts still in the boxes.
    if (!StoreCurrentSequence()) {
        lb_szabvany->Select(currentIndex);
        return false;
    }
    ShowCurrentSequence();
    // A failed selection read (-1) leaves the current entry unchanged.
    const int selected = lb_szabvany->SelectedIndex();
    if (selected >= 0) {
        currentIndex = selected;
        currentEntryText = lb_szabvany->ItemText(selected);
    }
    return false;
}

std::array<std::pair<WPictureButton*, int>, EditorHint::Count> Standard::HintedButtons() const
{
    return {{
        {pictbttn_open, EditorHint::Open}, {pictbttn_save, EditorHint::Save}, {pictbttn_send, EditorHint::Send},
        {pictbttn_print, EditorHint::Print}, {pictbttn_help, EditorHint::Help},
    }};
}
