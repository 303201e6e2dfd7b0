// The texts the editor sets at run time: menu, labels, pages, tab captions,
// hints and the window caption, and the marks of the tab captions.
#include "common/Hints.h"
#include "editor/Standard.h"
#include "editor/TabPage.h"

namespace {

constexpr const char* ClearButtonName = "Minden méréssorozat törlése";
constexpr const char* TextFileMenu = "&Fájl";
constexpr const char* TextOpen = "Méréssorozatok paramétereinek be&olvasása fájlból\tCtrl+O";
constexpr const char* TextSave = "Méréssorozatok paramétereinek menté&se fájlba\tCtrl+S";
constexpr const char* TextSaveAs = "Méréssoroz&atok mentése más néven...";
constexpr const char* TextClose = "Ablak &bezárása";
constexpr const char* TextSequencesMenu = "&Méréssorozatok";
constexpr const char* TextDownload = "Méréssorozatok &letöltése a műszerre\tCtrl+L";
constexpr const char* TextPrint = "&Paraméterek nyomtatása\tCtrl+P";
constexpr const char* TextHelpMenu = "&Súgó";
constexpr const char* TextHelp = "&Méréssorozatok összeállítása\tF1";
// The help button's hint comes from the help menu's own text.
constexpr const char* HintSources[EditorHint::Count] = {TextOpen, TextSave, TextDownload, TextPrint, TextHelpMenu};

constexpr const char* StandardCaptionPrefix = "Aktuális szabvany-paraméter fájl: ";
constexpr const char* TestCaptionPrefix = "Aktuális teszt-paraméter fájl: ";

constexpr const char* LimitCaption = "Határérték ";
constexpr const char* StartCaption = "Kezdő frekv.";
constexpr const char* EndCaption = "Végfrekvencia";

// The texts of a kind's page: its check box and the limit's caption.
struct PageTexts {
    const char* check;
    const char* limit;
};
// Indexed by kind; only the first kind's limit has its own caption, and every other kind shares
// LimitCaption.
constexpr PageTexts PageTextsByKind[TabPageCount] = {
    {"Lezáró ellenállás beállítása", "Lezáró ellenállás "},
    {"Szigetelési ellenállás mérése", LimitCaption},
    {"Hurokellenállás mérése", LimitCaption},
    {"Beiktatási csillapítás mérése", LimitCaption},
    {"Vonali zaj mérése", LimitCaption},
    {"Távolvégi áthallás mérése", LimitCaption},
    {"Közelvégi áthallás mérése", LimitCaption},
    {"Reflexiós csillapítás mérése", LimitCaption},
    {"Vonali impedancia mérése", LimitCaption},
    {"Jel - zaj viszony mérése", LimitCaption},
    {"Jel / zaj + áthallás mérése", LimitCaption},
};

// These three setters skip a control that is absent.
void SetItemText(WMenuItem* item, const char* text)
{
    if (item) item->SetText(text);
}

void SetMenuText(WMenu* menu, const char* text)
{
    if (menu) menu->SetText(text);
}

void SetLabel(WLabel* label, const char* text)
{
    if (label) label->SetText(text);
}

// The caption with its first character replaced by mark.
WString Marked(const WString& caption, char mark)
{
    const std::string& text = caption.Std();
    // The whole first character is replaced, because first skips its continuation bytes. For a
    // caption whose first character takes two bytes, first stops at 2; an empty caption gives just
    // the mark.
    std::size_t first = text.empty() ? 0 : 1;
    // A first character of several bytes goes whole.
    while (first < text.size() && (static_cast<unsigned char>(text[first]) & 0xC0) == 0x80) ++first;
    return WString(std::string(1, mark) + text.substr(first));
}

}  // namespace

std::array<WString, EditorHint::Count> EditorHints;

void Standard::SetEditorTexts()
{
    // The status bar becomes where hints are shown.
    hintDisplay = statusBar;
    // The hints are made first, since the accessible names below are read from them.
    for (int hint = 0; hint < EditorHint::Count; ++hint) MenuTextToHint(HintSources[hint], EditorHints[hint]);
    // A screen reader names each tool button by its hint; the clearing button,
    // which shows no hint, by what it does.
    for (const auto& [button, hint] : HintedButtons()) button->SetAccessibleName(EditorHints[hint]);
    pictbttn_delete->SetAccessibleName(ClearButtonName);

    SetMenuText(menuFile, TextFileMenu);
    SetItemText(item_Open, TextOpen);
    SetItemText(item_Save, TextSave);
    SetItemText(item_SaveAs, TextSaveAs);
    SetItemText(item_Close, TextClose);
    SetMenuText(menuSequences, TextSequencesMenu);
    SetItemText(item_Download, TextDownload);
    SetItemText(item_Print, TextPrint);
    SetMenuText(menuHelp, TextHelpMenu);
    SetItemText(item_Help, TextHelp);

    SetLabel(label_params, mode == StandardMode ? "Szabványok:" : "Tesztmérések:");
    SetLabel(label_equipname, "Mérés neve:");
    SetLabel(label_number, "Méréssorozat száma:");

    // A kind without a page is skipped; a page's check box may also be absent.
    for (unsigned kind = 0; kind < TabPageCount; ++kind) {
        TabPage* page = PageOfKind(kind);
        if (!page) continue;
        if (page->chk) page->chk->SetText(PageTextsByKind[kind].check);
        SetLabel(page->label_limit, PageTextsByKind[kind].limit);
        SetLabel(page->label_3, StartCaption);
        SetLabel(page->label_4, EndCaption);
    }
    // Every tab gets its reset caption only after the pages are labelled, and the first tab is
    // then selected.
    for (unsigned kind = 0; kind < TabPageCount; ++kind) tabctrl->SetTabCaption(TabOfKind(kind), TabResetCaption(kind));
    tabctrl->Select(0);
}

void Standard::ShowParameterFileCaption()
{
    const WString prefix = mode == StandardMode ? StandardCaptionPrefix : TestCaptionPrefix;
    // Without a parameter file the caption is the prefix alone.
    SetCaption(prefix + (parameterFile.IsEmpty() ? WString() : parameterFile.Title()));
}

void Standard::EnableEditorControls()
{
    // Saving, downloading and printing are offered only once records exist.
    const bool enabled = records != nullptr;
    for (WMenuItem* item : {item_Save, item_SaveAs, item_Download, item_Print})
        if (item) item->Enable(enabled);
    lb_szabvany->Enable(enabled);
    // The test names are not the user's to change.
    if (mode == StandardMode) textb_nev->Enable(enabled);
    // The tool buttons follow the same rule as the menu items.
    for (WPictureButton* button : {pictbttn_save, pictbttn_send, pictbttn_print}) button->Enable(enabled);
}

void Standard::MarkTabEnabled(int tab)
{
    if (!tabctrl) return;
    // Only the first character is replaced, so marking again changes nothing: "*Limit" stays
    // "*Limit".
    tabctrl->SetTabCaption(tab, Marked(tabctrl->TabCaption(tab), '*'));
    tabctrl->Redraw();
}

void Standard::MarkTabDisabled(int tab)
{
    if (!tabctrl) return;
    // A disabled tab's mark is a space, which keeps the caption's length: "*Limit" becomes "
    // Limit".
    tabctrl->SetTabCaption(tab, Marked(tabctrl->TabCaption(tab), ' '));
}
