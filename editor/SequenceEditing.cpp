// Between the records and the editor's controls: the list of sequences, the
// pages showing one sequence, the check of the typed values and the store
// back into the record, and clearing all sequences.
#include <algorithm>

#include "common/Messages.h"
#include "editor/ParameterText.h"
#include "editor/Standard.h"
#include "editor/TabPage.h"
#include "platform/WCodePage.h"
#include "platform/WMessageBox.h"

namespace {

// The question asked before ClearAllSequences resets anything; any answer but yes leaves every
// record untouched.
constexpr const char* ClearQuestion = "Valóban törölni kívánja a méréssorozatot?";
constexpr int InformationKind = 1;

// The kinds whose pages have a frequency range.
constexpr unsigned FirstRangeKind = 3;
// Pages exist for kinds 0 to LastPageKind, so the loops below never ask for kinds 11 to 13.
constexpr unsigned LastPageKind = 10;

// Only the space character is trimmed. For example, "  ab " gives first 2 and last 3, so the
// result is "ab"; an empty or all-blank text gives an empty WString.
WString WithoutSurroundingBlanks(const WString& text)
{
    const std::string& s = text.Std();
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return WString();
    const std::size_t last = s.find_last_not_of(' ');
    return WString(s.substr(first, last - first + 1));
}

// A missing page or a page without a check box counts as not ticked.
bool Ticked(const TabPage* page)
{
    return page && page->chk && page->chk->IsChecked();
}

}  // namespace

// Goes through the kind's tab number; it is null when there is no tab control or the tab's page is
// not a TabPage.
TabPage* Standard::PageOfKind(unsigned kind) const
{
    if (!tabctrl) return nullptr;
    return dynamic_cast<TabPage*>(tabctrl->Page(TabOfKind(kind)));
}

// The entry's position is first checked against the list, and then the record index kept in its
// item data is checked against SequenceCount. Positions and record indexes can differ once
// StoreCurrentSequence has moved an entry to the end.
SZABVANY* Standard::RecordOfEntry(int entry) const
{
    if (!records || !lb_szabvany || entry < 0 || entry >= lb_szabvany->Count()) return nullptr;
    const std::intptr_t index = lb_szabvany->ItemData(entry);
    if (index < 0 || index >= SequenceCount) return nullptr;
    return &(*records)[static_cast<std::size_t>(index)];
}

WString Standard::EntryText(int recordIndex) const
{
    // The name with its blanks, so the entries stay one width and in record order.
    const SZABVANY& record = (*records)[static_cast<std::size_t>(recordIndex)];
    // "%.2d" pads to two digits, so record index 4 gives "05-" followed by all 14 name bytes,
    // blanks included.
    return WString::Format("%.2d-%s", recordIndex + 1, Cp1250ToUtf8(SequenceNameBytes(record)).c_str());
}

// Entry i carries record index i as its item data. Entry 0 becomes both the selected and the
// current entry. The result is false only when the records or the list are missing.
bool Standard::FillSequenceList()
{
    if (!records || !lb_szabvany) return false;
    lb_szabvany->Clear();
    for (int i = 0; i < ListedSequenceCount(); ++i) lb_szabvany->Append(EntryText(i), i);
    currentIndex = 0;
    lb_szabvany->Select(0);
    currentEntryText = lb_szabvany->ItemText(0);
    ShowCurrentSequence();
    return true;
}

bool Standard::ShowCurrentSequence()
{
    if (!lb_szabvany) return false;
    // The list's selection decides what is shown, not currentIndex; the number box shows the list
    // position plus 1.
    const int selected = lb_szabvany->SelectedIndex();
    const SZABVANY* record = RecordOfEntry(selected);
    if (!record) return false;
    textb_nev->SetText(WithoutSurroundingBlanks(Cp1250ToUtf8(SequenceNameBytes(*record))));
    textb_szam->SetText(WString::Format("%d", selected + 1));
    for (unsigned kind = 0; kind <= LastPageKind; ++kind) {
        TabPage* page = PageOfKind(kind);
        if (!page) continue;
        ShowKindOnTab(*record, page->textb_hatar, page->textb_kezdo, page->textb_veg, page->chk,
                      static_cast<std::uint16_t>(kind), page->combo_ertek);
    }
    // The changed captions are drawn at once.
    tabctrl->Redraw();
    return true;
}

void Standard::ShowKindOnTab(const SZABVANY& record, WTextBox* limitBox, WTextBox* startBox, WTextBox* endBox,
                             WCheckBox* check, std::uint16_t kind, WComboBox* combo)
{
    // Kinds 14 and above are ignored; a kind whose mask bit is clear shows empty, disabled boxes
    // and an unticked check box.
    if (kind >= SequenceValueCount) return;
    const bool enabled = (record.mask & MaskBitOfKind(kind)) != 0;
    const WString limitText = enabled ? ParameterValueText(record.limit[kind]) : WString();
    const WString startText = enabled ? ParameterValueText(record.start[kind]) : WString();
    const WString endText = enabled ? ParameterValueText(record.end[kind]) : WString();
    if (check) check->SetCheck(enabled);
    const int tab = TabOfKind(kind);
    if (tab != NoTab && tabctrl) {
        // Each caption is first reset to its plain form; a ticked kind then gets the enabled mark.
        tabctrl->SetTabCaption(tab, TabResetCaption(kind));
        if (check && check->IsChecked()) MarkTabEnabled(tab);
    }
    if (limitBox) {
        limitBox->SetText(limitText);
        limitBox->Enable(enabled);
    }
    if (combo) {
        // The stored choice is shown whether or not the kind is enabled.
        const std::optional<std::int32_t> position = TruncatedToInt32(record.start[0] - 1.0f);
        combo->Select(position ? *position : -1);
        combo->Enable(enabled);
    }
    if (startBox) {
        startBox->SetText(startText);
        startBox->Enable(enabled);
    }
    if (endBox) {
        endBox->SetText(endText);
        endBox->Enable(enabled);
    }
}

bool Standard::ParseParameterField(float& value, WTextBox* box)
{
    // The entry's trimmed text names the sequence in the empty-field message.
    const WString entryName = WithoutSurroundingBlanks(lb_szabvany ? lb_szabvany->ItemText(currentIndex) : WString());
    const WString text = box ? box->Text() : WString();
    const ParameterTextFault fault = ParseParameterText(text.Std(), value);
    // False means value was set; on any refusal value is left as it was and true comes back.
    if (fault == ParameterTextFault::None) return false;
    // Only the first refusal of a store is shown.
    if (!firstMessagePending) return true;
    firstMessagePending = false;
    switch (fault) {
    case ParameterTextFault::Empty:
        ShowMessage(InformationKind, "A '%s' paraméterei közt van üres mező.\nAdja meg a paraméterek értékét.",
                    entryName.c_str());
        break;
    case ParameterTextFault::BadCharacter:
        ShowMessage(InformationKind,
                    "A paraméterek mezői csak számjegyeket (0-9),\nnegativ előjelet vagy tizedespontot "
                    "tartalmazhat.\nJavitsa ki a hibá(ka)t.");
        break;
    case ParameterTextFault::NoNumber:
        ShowMessage(InformationKind, "Rossz értéke(ke)t adott meg (%s).\nJavítsa ki a hibát.", text.c_str());
        break;
    case ParameterTextFault::None: break;
    }
    return true;
}

// Every field is parsed into local arrays first. The record is written only when none was refused,
// so a refusal leaves the record exactly as it was.
bool Standard::StoreCurrentSequence()
{
    SZABVANY* record = RecordOfEntry(currentIndex);
    if (!records || !record) return false;
    const std::intptr_t recordIndex = lb_szabvany->ItemData(currentIndex);
    // Kinds 11 to 13 keep a null page, which Ticked treats as unticked.
    std::array<TabPage*, SequenceValueCount> page{};
    for (unsigned kind = 0; kind <= LastPageKind; ++kind) page[kind] = PageOfKind(kind);
    std::array<float, SequenceValueCount> start{};
    std::array<float, SequenceValueCount> end{};
    std::array<float, SequenceValueCount> limit{};

    // Every ticked field is checked, also after a refusal: the order decides
    // which message the user sees.
    firstMessagePending = true;
    bool refused = false;
    // Limits of kinds 1 to 10 are parsed first, then the starts and ends of kinds 3 to 10. Kinds 1
    // and 2 have only a limit, and kind 0 has no typed field.
    for (unsigned kind = 1; kind <= LastPageKind; ++kind)
        if (Ticked(page[kind])) refused |= ParseParameterField(limit[kind], page[kind]->textb_hatar);
    for (unsigned kind = FirstRangeKind; kind <= LastPageKind; ++kind)
        if (Ticked(page[kind])) refused |= ParseParameterField(start[kind], page[kind]->textb_kezdo);
    for (unsigned kind = FirstRangeKind; kind <= LastPageKind; ++kind)
        if (Ticked(page[kind])) refused |= ParseParameterField(end[kind], page[kind]->textb_veg);
    if (refused) return false;

    // Only a ticked kind 0 rewrites the stored choice. With no selection, -1 + 1 stores 0.
    if (Ticked(page[0])) {
        const int chosen = page[0]->combo_ertek ? page[0]->combo_ertek->SelectedIndex() : -1;
        record->start[0] = static_cast<float>(chosen + 1);
    }
    // Kinds 1 to 13 are all overwritten, and unticked or unparsed values become 0. For example,
    // the start and end of kinds 1 and 2 are always stored as 0.
    for (std::size_t kind = 1; kind < SequenceValueCount; ++kind) {
        record->limit[kind] = limit[kind];
        record->start[kind] = start[kind];
        record->end[kind] = end[kind];
    }
    // The name is blank-padded to 14 bytes; longer text is cut after 14 Windows-1250 bytes.
    record->name.fill(' ');
    record->terminator = 0;
    const std::string name = Utf8ToCp1250(textb_nev->Text().Std());
    std::copy_n(name.begin(), std::min(name.size(), SequenceNameLength), record->name.begin());
    record->mask = 0;
    // The mask is rebuilt from the ticks alone, so bits 11 and above are always cleared.
    for (unsigned kind : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 0u})
        if (Ticked(page[kind])) record->mask |= MaskBitOfKind(kind);

    const WString entryText = EntryText(static_cast<int>(recordIndex));
    // A changed name changes the entry's text. The entry is then moved to the end of the list with
    // the same record index, and currentIndex follows it to its new position.
    if (!(entryText == currentEntryText)) {
        lb_szabvany->DeleteItem(currentIndex);
        currentIndex = lb_szabvany->Append(entryText, recordIndex);
        currentEntryText = entryText;
    }
    return true;
}

bool Standard::ClearAllSequences()
{
    // Clearing also empties the current file path, which counts as unnamed. Refilling the list
    // selects and shows entry 0.
    if (WMessageBox::Show("Kérdés", ClearQuestion, WMessageBoxFlags::YesNo) != IDYES) return false;
    // In test mode too every record goes, then the tests get their names back.
    ResetRecords();
    if (mode == TestMode) WriteTestNames();
    FillSequenceList();
    parameterFile = WFilePath();
    ShowParameterFileCaption();
    EnableEditorControls();
    return true;
}
