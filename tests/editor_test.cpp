// The parameter editor window in both modes: what a first opening shows, the
// menu, hints and help, the tab pages following their check boxes, the store
// of a sequence with its refusals, clearing all sequences, closing and
// opening again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "common/MainWindow.h"
#include "common/ProgramPaths.h"
#include "editor/Standard.h"
#include "editor/TabPage.h"
#include "platform/EventDispatch.h"
#include "platform/VirtualKeys.h"
#include "platform/WClipboard.h"
#include "platform/WCodePage.h"
#include "platform/WExeApplication.h"
#include "platform/WForm.h"
#include "platform/WHelp.h"
#include "platform/WMessageBox.h"
#include "platform/WTestAccessibility.h"
#include "platform/WTestInput.h"
#include "platform/WTestTemplates.h"
#include "support/DialogScript.h"

namespace {

// KeySpace toggles a focused check box; 0x70 is the F1 virtual key code.
constexpr int KeySpace = ' ';
constexpr int KeyF1 = 0x70;
// A whole name field of blanks: the entry and record text of an unnamed sequence after its "NN-"
// prefix.
const std::string Blanks(SequenceNameLength, ' ');

// The %s takes the entry's text with trailing blanks dropped, for example "01-" for a blank name
// or "01-Hál %s%n 1" for that padded name.
constexpr const char* EmptyFieldText =
    "A '%s' paraméterei közt van üres mező.\nAdja meg a paraméterek értékét.";
constexpr const char* BadCharacterText =
    "A paraméterek mezői csak számjegyeket (0-9),\nnegativ előjelet vagy tizedespontot tartalmazhat.\n"
    "Javitsa ki a hibá(ka)t.";
constexpr const char* ClearQuestion = "Valóban törölni kívánja a méréssorozatot?";

WString BadValueText(const char* typed)
{
    // The box repeats the text exactly as typed, for example "--1".
    return WString::Format("Rossz értéke(ke)t adott meg (%s).\nJavítsa ki a hibát.", typed);
}

// The record keeps the name's Windows-1250 bytes, blank padded.
void SetName(SZABVANY& record, const char* name)
{
    const std::string bytes = Utf8ToCp1250(name);
    record.name.fill(' ');
    std::memcpy(record.name.data(), bytes.data(), std::min(bytes.size(), SequenceNameLength));
}

// A bare dialog template registered by the closing test so a real form can stand as the main
// window.
const WDialogTemplate MainTemplate{"EditorTest_Main", "Fő", 0, 0, 100, 50, WStyle::Caption, "8.MS Sans Serif", {}};

class Editor : public testing::Test {
protected:
    // Each test gets a new editor object and a help path, so help commands have a file to open.
    void SetUp() override
    {
        ProgramFolder = WFilePath::ProgramFolder();
        HelpFilePath = ProgramFolder + "NDQ2000.hlp";
        editor = std::make_unique<Standard>();
    }
    // The editor and its windows go first, then any help left open by the test is closed.
    void TearDown() override
    {
        editor.reset();
        WCloseHelp();
    }

    // Pages are looked up by measurement kind, which is not the tab index: kind 2 is on tab 1,
    // kind 7 on tab 6, kind 0 on tab 10.
    TabPage& Page(unsigned kind) const { return *editor->PageOfKind(kind); }
    SZABVANY& Record(int index) const { return (*editor->records)[index]; }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < editor->lb_szabvany->Count(); ++i) texts.push_back(editor->lb_szabvany->ItemText(i).Std());
        return texts;
    }
    std::vector<std::string> TabCaptions() const
    {
        std::vector<std::string> captions;
        for (int t = 0; t < editor->tabctrl->TabCount(); ++t) captions.push_back(editor->tabctrl->TabCaption(t).Std());
        return captions;
    }
    // Ticks or clears a page's check box as the user does.
    void ClickCheck(unsigned kind)
    {
        editor->tabctrl->Select(TabOfKind(kind));
        WTestInput::PressKey(Page(kind).chk, KeySpace);
    }
    void ClickEntry(int index)
    {
        WTestInput::ClickEntry(editor->lb_szabvany, index);
    }
    // Ticks the kind and types its texts (limit, start, end; null leaves a box as it is).
    void Fill(unsigned kind, const char* limit, const char* start = nullptr, const char* end = nullptr)
    {
        if (!Page(kind).chk->IsChecked()) ClickCheck(kind);
        const std::pair<WTextBox*, const char*> boxes[] = {
            {Page(kind).textb_hatar, limit}, {Page(kind).textb_kezdo, start}, {Page(kind).textb_veg, end}};
        for (const auto& [box, text] : boxes)
            if (box && text) box->SetText(text);
    }

    DialogScript script;
    std::unique_ptr<Standard> editor;
};

TEST_F(Editor, TheFirstOpeningInStandardModeListsTwentyFiveBlankSequences)
{
    editor->ShowStandardEditor();
    ASSERT_TRUE(editor->WindowExists());
    std::vector<std::string> expected;
    // For example entry 7 reads "07-" followed by a full field of blanks.
    for (int i = 1; i <= SequenceCount; ++i) expected.push_back(WString::Format("%02d-", i).Std() + Blanks);
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(editor->lb_szabvany->SelectedIndex(), 0);
    // Each entry's item data is its record index.
    EXPECT_EQ(editor->lb_szabvany->ItemData(24), 24);
    EXPECT_EQ(editor->textb_szam->Text(), "1");
    EXPECT_EQ(editor->textb_nev->Text(), "");
    EXPECT_TRUE(editor->textb_nev->IsEnabled());
    EXPECT_EQ(editor->tabctrl->SelectedTab(), 0);
    EXPECT_EQ(editor->Caption(), "Aktuális szabvany-paraméter fájl: Névtelen");
    EXPECT_EQ(editor->label_params->Text(), "Szabványok:");
    EXPECT_EQ(editor->label_equipname->Text(), "Mérés neve:");
    EXPECT_EQ(editor->label_number->Text(), "Méréssorozat száma:");
    EXPECT_EQ(TabCaptions(), (std::vector<std::string>{
                                 "  Szigetelési ellenállás", "  Hurokellenállás", "  Beiktatási csillapítás",
                                 "  Vonali zaj", "  Távolvégi áthallás", "  Közelvégi áthallás",
                                 "  Reflexiós csillapítás", "  Vonali impedancia", "  Jel/zaj viszony",
                                 "  Jel/zaj + áthallás", "  Lezáró ellenállás"}));
}

TEST_F(Editor, EveryPageGetsItsTextsAndKeepsItsUnit)
{
    struct PageCase {
        unsigned kind;
        const char* check;
        const char* limit;
        const char* unit;
        bool range;
    };
    // Kinds with a range have start and end boxes with the frequency labels; on the others
    // textb_kezdo is null.
    const PageCase cases[] = {
        {0, "Lezáró ellenállás beállítása", "Lezáró ellenállás ", "[Ohm]", false},
        {1, "Szigetelési ellenállás mérése", "Határérték ", "[MOhm]", false},
        {2, "Hurokellenállás mérése", "Határérték ", "[Ohm]", false},
        {3, "Beiktatási csillapítás mérése", "Határérték ", "[dB]", true},
        {4, "Vonali zaj mérése", "Határérték ", "[dBm]", true},
        {7, "Reflexiós csillapítás mérése", "Határérték ", "[dB]", true},
        {8, "Vonali impedancia mérése", "Határérték ", "[ohm] max.", true},
        {10, "Jel / zaj + áthallás mérése", "Határérték ", "[dB]", true},
    };
    editor->ShowStandardEditor();
    for (const PageCase& c : cases) {
        TabPage& page = Page(c.kind);
        EXPECT_EQ(page.TabIndex(), TabOfKind(c.kind));
        EXPECT_EQ(page.chk->Text(), c.check);
        EXPECT_EQ(page.label_limit->Text(), c.limit);
        EXPECT_EQ(page.label_2->Text(), c.unit);
        EXPECT_EQ(page.textb_kezdo != nullptr, c.range) << c.kind;
        if (c.range) {
            EXPECT_EQ(page.label_3->Text(), "Kezdő frekv.");
            EXPECT_EQ(page.label_4->Text(), "Végfrekvencia");
            EXPECT_EQ(page.label_5->Text(), "[kHz]");
        }
    }
    std::vector<std::string> resistances;
    for (int i = 0; i < Page(0).combo_ertek->Count(); ++i) resistances.push_back(Page(0).combo_ertek->ItemText(i).Std());
    EXPECT_EQ(resistances, (std::vector<std::string>{"75", "100", "120", "135", "150", "600"}));
}

TEST_F(Editor, TheTestModeListsFiveTestsAndKeepsTheRestOfLongerNames)
{
    // In test mode the five test names are written over the start of the stored names, so "Teszt1"
    // replaces the first six bytes of the 14-byte name, giving "Teszt1GHIJKLMN"; record 7, beyond
    // the five tests, keeps its bytes.
    SetName(Record(0), "ABCDEFGHIJKLMN");
    SetName(Record(7), "Marad        X");
    editor->ShowTestEditor();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"01-Teszt1GHIJKLMN", "02-Teszt2        ", "03-Teszt3        ",
                                                   "04-Teszt4        ", "05-Teszt5        "}));
    EXPECT_EQ(SequenceNameBytes(Record(7)), "Marad        X");
    EXPECT_EQ(editor->textb_nev->Text(), "Teszt1GHIJKLMN");
    // Test names cannot be edited.
    EXPECT_FALSE(editor->textb_nev->IsEnabled());
    EXPECT_EQ(editor->label_params->Text(), "Tesztmérések:");
    EXPECT_EQ(editor->Caption(), "Aktuális teszt-paraméter fájl: Névtelen");
}

TEST_F(Editor, MenuTextsAcceleratorsAndHelp)
{
    editor->ShowStandardEditor();
    const std::vector<std::pair<WMenuItem*, const char*>> items{
        {editor->item_Open, "Méréssorozatok paramétereinek be&olvasása fájlból\tCtrl+O"},
        {editor->item_Save, "Méréssorozatok paramétereinek menté&se fájlba\tCtrl+S"},
        {editor->item_SaveAs, "Méréssoroz&atok mentése más néven..."},
        {editor->item_Close, "Ablak &bezárása"},
        {editor->item_Download, "Méréssorozatok &letöltése a műszerre\tCtrl+L"},
        {editor->item_Print, "&Paraméterek nyomtatása\tCtrl+P"},
        {editor->item_Help, "&Méréssorozatok összeállítása\tF1"},
    };
    for (const auto& [item, text] : items) {
        ASSERT_NE(item, nullptr) << text;
        EXPECT_EQ(item->Text(), text);
    }
    EXPECT_EQ(editor->menuFile->Text(), "&Fájl");
    EXPECT_EQ(editor->menuSequences->Text(), "&Méréssorozatok");
    EXPECT_EQ(editor->menuHelp->Text(), "&Súgó");
    const WAcceleratorTable* keys = LookUpAcceleratorTable("ID_Standard_menu_szabvany");
    ASSERT_NE(keys, nullptr);
    std::vector<std::pair<std::string, int>> bindings;
    for (const WAcceleratorTemplate& key : keys->entries) bindings.emplace_back(key.key, key.commandId);
    // The table pairs each key with a command id; F1 leads to help topic 7, both from the list box
    // and from the help button.
    EXPECT_EQ(bindings, (std::vector<std::pair<std::string, int>>{
                            {"Ctrl+O", 1001}, {"Ctrl+S", 1002}, {"Ctrl+L", 1007}, {"Ctrl+P", 1009}, {"F1", 1011}}));

    WTestInput::PressKey(editor->lb_szabvany, KeyF1);
    EXPECT_EQ(WHelpShownTopic(), 7);
    WCloseHelp();
    editor->pictbttn_help->ClickEvent.Fire();
    EXPECT_EQ(WHelpShownTopic(), 7);
}

TEST_F(Editor, ToolButtonHintsAreWrittenOnceAndClearedOverTheBareForm)
{
    editor->ShowStandardEditor();
    const std::vector<std::pair<WPictureButton*, const char*>> hints{
        {editor->pictbttn_open, "Méréssorozatok paramétereinek beolvasása fájlból (Ctrl+O)"},
        {editor->pictbttn_save, "Méréssorozatok paramétereinek mentése fájlba (Ctrl+S)"},
        {editor->pictbttn_send, "Méréssorozatok letöltése a műszerre (Ctrl+L)"},
        {editor->pictbttn_print, "Paraméterek nyomtatása (Ctrl+P)"},
        {editor->pictbttn_help, "Súgó"},
    };
    for (const auto& [button, hint] : hints) {
        WTestInput::MoveMouse(button, 3, 3);
        EXPECT_EQ(editor->statusBar->Text(), hint);
    }
    // Still over the same button: the hint is not written again.
    editor->statusBar->SetText("más");
    WTestInput::MoveMouse(editor->pictbttn_help, 5, 5);
    EXPECT_EQ(editor->statusBar->Text(), "más");
    // Between the delete and the help buttons.
    WTestInput::MoveMouse(static_cast<WForm*>(editor.get()), editor->DialogUnitsToPixelsX(260),
                          editor->DialogUnitsToPixelsY(15));
    EXPECT_EQ(editor->statusBar->Text(), "");
}

TEST_F(Editor, TickingAPageStarsItsTabAndTheValueBoxesFollowTheTick)
{
    editor->ShowStandardEditor();
    TabPage& loop = Page(2);
    loop.textb_hatar->SetText("kept");
    // Ticking swaps the tab caption's two leading spaces for "* " and enables the box; unticking
    // restores the spaces and disables the box but keeps its text.
    ClickCheck(2);
    EXPECT_EQ(editor->tabctrl->TabCaption(1), "* Hurokellenállás");
    EXPECT_TRUE(loop.textb_hatar->IsEnabled());
    // The tab control is drawn again at once and the focus stays on the box.
    EXPECT_TRUE(loop.chk->HasFocus());
    ClickCheck(2);
    EXPECT_EQ(editor->tabctrl->TabCaption(1), "  Hurokellenállás");
    EXPECT_FALSE(loop.textb_hatar->IsEnabled());
    EXPECT_EQ(loop.textb_hatar->Text(), "kept");

    TabPage& returnLoss = Page(7);
    // A newly ticked range page enables all three of its boxes, all empty.
    ClickCheck(7);
    EXPECT_EQ(editor->tabctrl->TabCaption(6), "* Reflexiós csillapítás");
    for (WTextBox* box : {returnLoss.textb_hatar, returnLoss.textb_kezdo, returnLoss.textb_veg}) {
        EXPECT_TRUE(box->IsEnabled());
        EXPECT_EQ(box->Text(), "");
    }
}

// The tab strip is a stop of the keyboard order between the number box and
// the page; the arrow keys choose the neighbouring tab and show its page.
TEST_F(Editor, TheTabStripTakesTheFocusInItsPlaceAndTheArrowsMoveBetweenTabs)
{
    // Windows virtual key codes for Tab, Left and Right.
    constexpr int KeyTab = 0x09;
    constexpr int KeyLeft = 0x25;
    constexpr int KeyRight = 0x27;
    editor->ShowStandardEditor();
    // Tab from the name box skips the read-only number box and lands on the tab strip.
    WTestInput::PressKey(editor->textb_nev, KeyTab);
    EXPECT_TRUE(editor->tabctrl->HasFocus()) << "the read-only number box is no stop";
    // Two steps right from tab 0 select tab 2, which shows kind 3's page and hides kind 1's.
    WTestInput::PressKey(editor->tabctrl, KeyRight);
    WTestInput::PressKey(editor->tabctrl, KeyRight);
    EXPECT_EQ(editor->tabctrl->SelectedTab(), 2);
    EXPECT_TRUE(Page(3).IsVisible());
    EXPECT_FALSE(Page(1).IsVisible());
    WTestInput::PressKey(editor->tabctrl, KeyLeft);
    EXPECT_EQ(editor->tabctrl->SelectedTab(), 1);
    EXPECT_TRUE(editor->tabctrl->HasFocus());
    WTestInput::PressKey(editor->tabctrl, KeyTab);
    EXPECT_TRUE(Page(2).chk->HasFocus()) << "then the shown page's controls";
    // Left at the first tab does not wrap round to the last.
    WTestInput::PressKey(editor->tabctrl, KeyLeft);
    WTestInput::PressKey(editor->tabctrl, KeyLeft);
    EXPECT_EQ(editor->tabctrl->SelectedTab(), 0) << "the first tab stays";
}

// What a screen reader finds: the tabs by their captions with the ticks'
// '*', the selected one; a tab's press shows its page, a check box's toggle
// runs the click handler; each tool button and text box has its name.
TEST_F(Editor, AssistiveTechnologySeesTheTabsTheirMarksTheButtonsAndTheBoxes)
{
    using WTestAccessibility::Seen;
    editor->ShowStandardEditor();
    // Builds the expected tab list from the current captions and selection, so it stays right
    // after ticks change a caption.
    const auto seenTabs = [&] {
        std::vector<Seen> expected;
        for (int t = 0; t < editor->tabctrl->TabCount(); ++t)
            expected.push_back({"page tab", editor->tabctrl->TabCaption(t).Std(), t == editor->tabctrl->SelectedTab()});
        return expected;
    };
    EXPECT_EQ(WTestAccessibility::Of(*editor->tabctrl).role, "page tab list");
    ASSERT_EQ(WTestAccessibility::ChildrenOf(*editor->tabctrl, "page tab").size(), std::size_t{TabPageCount});
    EXPECT_EQ(WTestAccessibility::ChildrenOf(*editor->tabctrl, "page tab"), seenTabs());

    ClickCheck(2);
    EXPECT_EQ(WTestAccessibility::ChildrenOf(*editor->tabctrl, "page tab")[1].name, "* Hurokellenállás");
    ClickCheck(2);
    EXPECT_EQ(WTestAccessibility::ChildrenOf(*editor->tabctrl, "page tab")[1].name, "  Hurokellenállás");

    // A press on tab 6 selects it and shows kind 7's page.
    ASSERT_TRUE(WTestAccessibility::DoChildAction(*editor->tabctrl, "page tab", 6, "press"));
    EXPECT_EQ(editor->tabctrl->SelectedTab(), 6);
    EXPECT_TRUE(Page(7).IsVisible());
    EXPECT_FALSE(Page(2).IsVisible());
    EXPECT_EQ(WTestAccessibility::ChildrenOf(*editor->tabctrl, "page tab"), seenTabs());

    // The toggle is the user's click: the boxes follow and the tab is marked.
    TabPage& returnLoss = Page(7);
    EXPECT_EQ(WTestAccessibility::Of(*returnLoss.chk), (Seen{"check box", "Reflexiós csillapítás mérése"}));
    // The accessible toggle runs the same click handler as the mouse: the end box is enabled and
    // the tab is marked; "press" undoes both.
    ASSERT_TRUE(WTestAccessibility::DoAction(*returnLoss.chk, "toggle"));
    EXPECT_TRUE(returnLoss.chk->IsChecked());
    EXPECT_TRUE(returnLoss.textb_veg->IsEnabled());
    EXPECT_EQ(editor->tabctrl->TabCaption(6), "* Reflexiós csillapítás");
    EXPECT_TRUE(WTestAccessibility::Of(*returnLoss.chk).checked);
    ASSERT_TRUE(WTestAccessibility::DoAction(*returnLoss.chk, "press"));
    EXPECT_FALSE(returnLoss.textb_veg->IsEnabled());
    EXPECT_EQ(editor->tabctrl->TabCaption(6), "  Reflexiós csillapítás");

    const std::pair<WControl*, std::string> named[] = {
        {editor->pictbttn_open, "Méréssorozatok paramétereinek beolvasása fájlból (Ctrl+O)"},
        {editor->pictbttn_save, "Méréssorozatok paramétereinek mentése fájlba (Ctrl+S)"},
        {editor->pictbttn_send, "Méréssorozatok letöltése a műszerre (Ctrl+L)"},
        {editor->pictbttn_print, "Paraméterek nyomtatása (Ctrl+P)"},
        {editor->pictbttn_help, "Súgó"},
        {editor->pictbttn_delete, "Minden méréssorozat törlése"},
        {editor->textb_nev, "Mérés neve:"},
        {editor->textb_szam, "Méréssorozat száma:"},
        {Page(1).textb_hatar, "Határérték "},
        {returnLoss.textb_kezdo, "Kezdő frekv."},
        {returnLoss.textb_veg, "Végfrekvencia"},
    };
    for (const auto& [control, name] : named) EXPECT_EQ(WTestAccessibility::Of(*control).name, name) << control->Name().Std();
}

TEST_F(Editor, TheResistanceListStartsAtSeventyFiveOnEveryClick)
{
    // The stored choice is the list index plus one, 0 meaning none: 6 selects index 5, and
    // Select(2) is later stored as 3.
    Record(0).start[0] = 6;  // "600", kind 0 off
    editor->ShowStandardEditor();
    WComboBox& list = *Page(0).combo_ertek;
    EXPECT_EQ(list.SelectedIndex(), 5);
    EXPECT_FALSE(list.IsEnabled());
    // Both ticking and unticking reset the list to index 0 before enabling or disabling it.
    ClickCheck(0);
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_TRUE(list.IsEnabled());
    EXPECT_EQ(editor->tabctrl->TabCaption(10), "* Lezáró ellenállás");
    list.Select(2);  // "120"
    ClickCheck(0);
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_FALSE(list.IsEnabled());
    ClickCheck(0);  // "75" already: nothing changes in the list
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_TRUE(list.IsEnabled());
}

TEST_F(Editor, AnEnabledResistanceWithoutAChoiceStaysUnchosenUntilAClick)
{
    // Kind 0 ticked with stored choice 0: the enabled list shows no selection, and storing it
    // writes 0 again.
    Record(0).mask = 0x0001;
    Record(0).start[0] = 0;
    editor->ShowStandardEditor();
    WComboBox& list = *Page(0).combo_ertek;
    EXPECT_EQ(list.SelectedIndex(), -1);
    ClickEntry(1);  // stored with no choice: 0 again
    EXPECT_EQ(Record(0).start[0], 0.0f);
    EXPECT_EQ(Record(0).mask, 0x0001);
    ClickEntry(0);
    EXPECT_EQ(list.SelectedIndex(), -1);
    ClickCheck(0);  // cleared, and "75" chosen
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_FALSE(list.IsEnabled());
}

TEST_F(Editor, ShowingASequenceSetsTicksTextsAndTheResistanceWithoutClicks)
{
    SZABVANY& record = Record(0);
    record.mask = 0x0001 | 0x0002 | 0x0010;
    record.limit[1] = 1e20f;
    record.limit[4] = 0.25f;
    record.start[4] = 12.0f;
    record.end[4] = 12.5f;
    record.start[0] = 0;  // kind 0 on, nothing chosen
    record.limit[3] = 99;  // kind 3 off: nothing shown
    // Counts ClickEvent firings on every page's check box; ShowCurrentSequence must set the ticks
    // without firing any.
    int clicks = 0;
    editor->ShowStandardEditor();
    for (unsigned kind = 0; kind <= 10; ++kind)
        Page(kind).chk->ClickEvent.Connect([&](WEventData&) {
            ++clicks;
            return false;
        });
    editor->ShowCurrentSequence();
    EXPECT_EQ(clicks, 0);
    // The float nearest 1e20 is 100000002004087734272, and the box shows all its digits even
    // though typing could not enter that many.
    EXPECT_EQ(Page(1).textb_hatar->Text(), "100000002004087734272.0");  // longer than the typing limit, shown whole
    EXPECT_EQ(Page(4).textb_hatar->Text(), "0.2");
    EXPECT_EQ(Page(4).textb_kezdo->Text(), "12");
    EXPECT_EQ(Page(4).textb_veg->Text(), "12.5");
    EXPECT_EQ(Page(3).textb_hatar->Text(), "");
    EXPECT_FALSE(Page(3).textb_hatar->IsEnabled());
    EXPECT_EQ(Page(0).combo_ertek->SelectedIndex(), -1);
    EXPECT_TRUE(Page(0).combo_ertek->IsEnabled());
    const std::vector<std::string> captions = TabCaptions();
    EXPECT_EQ(captions[0], "* Szigetelési ellenállás");
    EXPECT_EQ(captions[3], "* Vonali zaj");
    EXPECT_EQ(captions[10], "* Lezáró ellenállás");
    EXPECT_EQ(captions[2], "  Beiktatási csillapítás");
}

TEST_F(Editor, OddStoredValuesShowWithoutUndefinedConversions)
{
    SZABVANY& record = Record(0);
    record.mask = 0x0001 | 0x0008;
    // A NaN choice selects nothing, infinities show as "inf" and "-inf", and a choice of 1e10, out
    // of the list's range, selects nothing as well.
    record.start[0] = std::numeric_limits<float>::quiet_NaN();
    record.limit[3] = std::numeric_limits<float>::infinity();
    record.start[3] = -std::numeric_limits<float>::infinity();
    record.end[3] = 3e9f;
    editor->ShowStandardEditor();
    EXPECT_EQ(Page(0).combo_ertek->SelectedIndex(), -1);
    EXPECT_EQ(Page(3).textb_hatar->Text(), "inf");
    EXPECT_EQ(Page(3).textb_kezdo->Text(), "-inf");
    EXPECT_EQ(Page(3).textb_veg->Text(), "3000000000.0");
    record.start[0] = 1e10f;
    editor->ShowCurrentSequence();
    EXPECT_EQ(Page(0).combo_ertek->SelectedIndex(), -1);
}

TEST_F(Editor, AStoreWritesTickedValuesTheNameAndTheMaskAndRenewsTheEntry)
{
    Record(0).limit[5] = 7;  // kind 5 unticked: becomes 0
    Record(0).limit[12] = 3;  // no page: becomes 0
    Record(0).spare = 0x5A;   // kept
    editor->ShowStandardEditor();
    editor->textb_nev->SetText("Előfizető");
    Fill(1, "12.5");
    // Values are parsed up to the first character that does not continue the number: "1-2" stores
    // 1 and "1.2.3" stores 1.2; "-.5", "5." and "-0" give -0.5, 5 and negative zero.
    Fill(3, "3", "1-2", "1.2.3");
    Fill(4, "-.5", "5.", "-0");
    ClickCheck(0);
    Page(0).combo_ertek->Select(2);
    // Clicking another entry stores the current one first; with valid texts no box appears and the
    // selection moves.
    ClickEntry(1);
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_EQ(editor->lb_szabvany->SelectedIndex(), 1);
    EXPECT_EQ(editor->currentIndex, 1);

    const SZABVANY& r = Record(0);
    // Each ticked kind sets bit 1 << kind: kinds 0, 1, 3 and 4 give 0x1 | 0x2 | 0x8 | 0x10.
    EXPECT_EQ(r.mask, 0x0001 | 0x0002 | 0x0008 | 0x0010);
    EXPECT_EQ(r.limit[1], 12.5f);
    EXPECT_EQ(r.start[1], 0.0f);
    EXPECT_EQ(r.limit[3], 3.0f);
    EXPECT_EQ(r.start[3], 1.0f);
    EXPECT_EQ(r.end[3], 1.2f);
    EXPECT_EQ(r.limit[4], -0.5f);
    EXPECT_EQ(r.start[4], 5.0f);
    EXPECT_TRUE(std::signbit(r.end[4]));
    EXPECT_EQ(r.limit[5], 0.0f);
    EXPECT_EQ(r.limit[12], 0.0f);
    EXPECT_EQ(r.start[0], 3.0f);
    EXPECT_EQ(r.spare, 0x5A);
    EXPECT_EQ(r.terminator, 0);
    // The nine characters of the name are padded with five blanks to fill the 14-byte field.
    EXPECT_EQ(SequenceNameBytes(r), Utf8ToCp1250("Előfizető") + "     ");
    EXPECT_EQ(Entries()[0], "01-Előfizető     ");
    EXPECT_EQ(editor->lb_szabvany->ItemData(0), 0);
    // The number box shows the selected index plus one.
    EXPECT_EQ(editor->textb_szam->Text(), "2");

    // Back on the first entry the stored sequence shows again, ticks and all.
    ClickEntry(0);
    EXPECT_EQ(editor->textb_nev->Text(), "Előfizető");
    EXPECT_EQ(Page(3).textb_veg->Text(), "1.2");
    // Negative zero comes back as "-0", and the choice stored as 3 selects index 2 again.
    EXPECT_EQ(Page(4).textb_veg->Text(), "-0");
    EXPECT_EQ(Page(0).combo_ertek->SelectedIndex(), 2);
    EXPECT_TRUE(Page(1).chk->IsChecked());
    EXPECT_FALSE(Page(5).chk->IsChecked());
}

TEST_F(Editor, NamesOfFourteenAndOfNoCharacters)
{
    editor->ShowStandardEditor();
    // Typing sixteen characters leaves fourteen in the box, and all fourteen are stored.
    WTestInput::TypeText(editor->textb_nev, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(editor->textb_nev->Text(), "ABCDEFGHIJKLMN");
    ClickEntry(1);
    EXPECT_EQ(SequenceNameBytes(Record(0)), "ABCDEFGHIJKLMN");
    EXPECT_EQ(Entries()[0], "01-ABCDEFGHIJKLMN");
    // An emptied name is stored as a field of blanks.
    editor->textb_nev->SetText("");
    ClickEntry(0);
    EXPECT_EQ(Entries()[1], "02-" + Blanks);
    EXPECT_EQ(SequenceNameBytes(Record(1)), Blanks);
}

// A paste into a name or value box that the user emptied is taken back
// alone by Ctrl+Z; the deleted text comes back with the next.
TEST_F(Editor, APasteIntoAnEmptiedBoxIsUndoneBeforeTheDeletion)
{
    editor->ShowStandardEditor();
    ClickCheck(1);
    // The same undo order holds for the name box and a value box: the paste is undone first, then
    // the deleted text returns.
    for (WTextBox* box : {editor->textb_nev, Page(1).textb_hatar}) {
        SCOPED_TRACE(box->Name().Std());
        WTestInput::TypeText(box, "KLMNOP");
        WTestInput::PressKey(box, 'A', true);
        WTestInput::PressKey(box, VirtualKey::Back);
        ASSERT_EQ(box->Text(), "");
        WSetClipboardText("XY");
        WTestInput::PressKey(box, 'V', true);
        EXPECT_EQ(box->Text(), "XY");
        WTestInput::PressKey(box, 'Z', true);
        EXPECT_EQ(box->Text(), "");
        WTestInput::PressKey(box, 'Z', true);
        EXPECT_EQ(box->Text(), "KLMNOP");
    }
}

// One refused store: the fields to fill as kind, limit, start and end, and the exact box text
// expected.
struct RefusalCase {
    const char* name;
    std::vector<std::tuple<unsigned, const char*, const char*, const char*>> fields;  // kind, limit, start, end
    std::string message;
};

// Gives gtest the case's name when it prints the parameter.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class Refusal : public Editor, public testing::WithParamInterface<RefusalCase> {};

// The store of entry 0 is refused when entry 2 is clicked: exactly one box, the selection and
// current index stay 0, the record and its entry are unchanged, and the typed texts remain.
TEST_P(Refusal, OneBoxPerStoreNothingChangesAndTheOldEntryStays)
{
    const RefusalCase& c = GetParam();
    editor->ShowStandardEditor();
    editor->textb_nev->SetText("Új név");
    for (const auto& [kind, limit, start, end] : c.fields) Fill(kind, limit, start, end);
    script.ExpectInformation(c.message);
    ClickEntry(2);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(editor->lb_szabvany->SelectedIndex(), 0);
    EXPECT_EQ(editor->currentIndex, 0);
    EXPECT_EQ(Entries()[0], "01-" + Blanks);
    EXPECT_EQ(Record(0).mask, 0);
    EXPECT_EQ(SequenceNameBytes(Record(0)), Blanks);
    // The user's texts stay in the boxes.
    EXPECT_EQ(editor->textb_nev->Text(), "Új név");
    const auto& [kind, limit, start, end] = c.fields.front();
    EXPECT_EQ(Page(kind).textb_hatar->Text(), limit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    testing::Values(
        RefusalCase{"EmptyLimitNamesTheEntry", {{2, "", nullptr, nullptr}}, WString::Format(EmptyFieldText, "01-").Std()},
        RefusalCase{"CommaIsABadCharacter", {{1, "1,5", nullptr, nullptr}}, BadCharacterText},
        RefusalCase{"LoneMinusRepeatsTheTypedText", {{1, "-", nullptr, nullptr}}, BadValueText("-").Std()},
        RefusalCase{"PercentSignsReachTheBoxAsText", {{1, "1e3%s%n", nullptr, nullptr}}, BadCharacterText},
        // Limits of every kind come before any start, starts before ends.
        RefusalCase{"LimitOfALaterKindBeforeAStart",
                    {{3, "1", ".", "1"}, {9, "x", "1", "1"}},
                    BadCharacterText},
        RefusalCase{"StartBeforeEnd", {{3, "1", "", "-."}}, WString::Format(EmptyFieldText, "01-").Std()},
        RefusalCase{"EndAlone", {{8, "1", "2", "--1"}}, BadValueText("--1").Std()}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(Editor, AnUntickedPageIsNotExaminedAndTheNameOfARefusedStoreIsTheEntrys)
{
    // A name with printf marks reaches the box as it is.
    SetName(Record(0), "Hál %s%n 1");
    editor->ShowStandardEditor();
    // Kind 5 is unticked, so its text is never examined; kind 6's empty limit gives the refusal.
    Page(5).textb_hatar->SetText("bármi");  // unticked
    Fill(6, "");
    script.ExpectInformation(WString::Format(EmptyFieldText, "01-Hál %s%n 1"));
    ClickEntry(3);
    EXPECT_EQ(editor->lb_szabvany->SelectedIndex(), 0);
}

TEST_F(Editor, ClearingAsksAndOnlyYesClears)
{
    SetName(Record(3), "Megmarad      ");
    Record(20).mask = 0x0004;
    editor->ShowStandardEditor();
    // No leaves every record as it was; Yes blanks every name, clears every mask, empties the
    // parameter file name and leaves the caption's file part empty.
    script.ExpectBox("Kérdés", ClearQuestion, WMessageBoxFlags::YesNo, IDNO);
    editor->pictbttn_delete->ClickEvent.Fire();
    EXPECT_EQ(SequenceNameBytes(Record(3)), "Megmarad      ");
    EXPECT_EQ(editor->Caption(), "Aktuális szabvany-paraméter fájl: Névtelen");
    script.ExpectBox("Kérdés", ClearQuestion, WMessageBoxFlags::YesNo, IDYES);
    editor->pictbttn_delete->ClickEvent.Fire();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(SequenceNameBytes(Record(3)), Blanks);
    EXPECT_EQ(Record(20).mask, 0);
    EXPECT_EQ(editor->Caption(), "Aktuális szabvany-paraméter fájl: ");
    EXPECT_TRUE(editor->parameterFile.IsEmpty());
    EXPECT_EQ(Entries()[3], "04-" + Blanks);
}

TEST_F(Editor, ClearingInTestModeGivesTheTestsTheirNamesBack)
{
    // In test mode clearing also wipes the records, and the test entries get their names back.
    Record(22).mask = 0x0004;
    editor->ShowTestEditor();
    script.ExpectBox("Kérdés", ClearQuestion, WMessageBoxFlags::YesNo, IDYES);
    editor->pictbttn_delete->ClickEvent.Fire();
    EXPECT_EQ(Record(22).mask, 0);
    EXPECT_EQ(Entries()[4], "05-Teszt5        ");
    EXPECT_EQ(editor->Caption(), "Aktuális teszt-paraméter fájl: ");
}

TEST_F(Editor, ClosingRaisesTheMainWindowAndReopeningShowsTheKeptRecordsFromTheStart)
{
    RegisterTestDialogTemplate(&MainTemplate);
    WForm mainWindow;
    ASSERT_TRUE(mainWindow.Create("EditorTest_Main"));
    SetMainWindowForm(&mainWindow);
    // Record 4 has kind 1 ticked; after closing and reopening, the list and tabs start from the
    // top again while the records keep their values.
    Record(4).mask = 0x0002;
    editor->ShowStandardEditor();
    ClickEntry(4);
    editor->tabctrl->Select(3);
    // Closing with the close box brings the main window back into view.
    WTestInput::ClickCloseBox(editor.get());
    EXPECT_FALSE(editor->WindowExists());
    EXPECT_TRUE(mainWindow.IsVisible());
    editor->ShowStandardEditor();
    EXPECT_EQ(editor->lb_szabvany->SelectedIndex(), 0);
    EXPECT_EQ(editor->tabctrl->SelectedTab(), 0);
    EXPECT_EQ(Record(4).mask, 0x0002);
    ClickEntry(4);
    EXPECT_TRUE(Page(1).chk->IsChecked());
    // The main window pointer is cleared before the local form goes out of scope.
    SetMainWindowForm(nullptr);
}

TEST_F(Editor, OpeningAgainBringsTheWindowForwardOrRefillsTheTests)
{
    editor->ShowStandardEditor();
    ClickEntry(2);
    Page(1).textb_hatar->SetText("félig");
    // Opening while open only brings the window forward: the selection and the half-typed text
    // stay.
    editor->ShowStandardEditor();
    EXPECT_EQ(editor->lb_szabvany->SelectedIndex(), 2);
    EXPECT_EQ(Page(1).textb_hatar->Text(), "félig");
    editor->DestroyWindow();

    editor->ShowTestEditor();
    ClickEntry(2);
    // Opening the test editor again refills it, back to the first entry.
    editor->ShowTestEditor();
    EXPECT_EQ(editor->lb_szabvany->SelectedIndex(), 0);
    EXPECT_EQ(editor->textb_szam->Text(), "1");
}

TEST_F(Editor, ManyOpeningsAndClosingsLeaveNoWindowsOrPagesBehind)
{
    const std::size_t formsBefore = WForm::LiveForms().size();
    for (int i = 0; i < 50; ++i) {
        if (i % 2) editor->ShowTestEditor();
        else editor->ShowStandardEditor();
        // Each opening makes one form for the editor and one for each tab page; closing,
        // processing events and flushing deletions must bring the count back.
        ASSERT_EQ(WForm::LiveForms().size(), formsBefore + 1 + TabPageCount);
        editor->item_Close->Activate();
        WExeApplication::ProcessEvents();
        ASSERT_FALSE(editor->WindowExists());
        FlushToolkitDeletions();
        ASSERT_EQ(WForm::LiveForms().size(), formsBefore);
    }
}

TEST_F(Editor, AnEditorGoneWithItsWindowOpenTakesTheWindowWithIt)
{
    const std::size_t formsBefore = WForm::LiveForms().size();
    editor->ShowStandardEditor();
    // Destroying the editor object while its window is open takes that window and its pages with
    // it.
    editor.reset();
    EXPECT_EQ(WForm::LiveForms().size(), formsBefore);
}

}  // namespace
