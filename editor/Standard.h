// The parameter editor: one class for the two editors, the standard editor
// (mode 1: 25 named sequences) and the test editor (mode 2: the first 5
// records as tests "Teszt1" to "Teszt5"). The object lives for the whole run
// and keeps its records; its window comes and goes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "editor/SZABVANY.h"
#include "editor/StandardBase.h"
#include "platform/WCanvas.h"
#include "platform/WEvent.h"
#include "platform/WFilePath.h"
#include "platform/WString.h"

class Serial;
class WFileDialog;
class TabPage;

using SequenceRecords = std::array<SZABVANY, SequenceCount>;

// The five tool-button hints, in this order, shared by both editors.
namespace EditorHint {
enum : int { Open, Save, Send, Print, Help, Count };
}
extern std::array<WString, EditorHint::Count> EditorHints;

class Standard : public __Standard_Base {
public:
    // serial: the main window's link, which the editor's downloads use.
    explicit Standard(Serial* mainWindowSerial = nullptr);
    ~Standard() override;  // destroys an open window first

    enum Mode : std::int32_t { NotOpened = 0, StandardMode = 1, TestMode = 2 };

    WFilePath parameterFile;
    WStatusBar* hintDisplay = nullptr;
    WString shownHint;
    Serial* serial = nullptr;
    std::int32_t currentIndex = 0;   // position in lb_szabvany of the sequence being edited
    WString currentEntryText;        // that entry's text as last written
    bool firstMessagePending = false;
    std::unique_ptr<SequenceRecords> records;  // never null after construction
    std::int32_t mode = NotOpened;

    // Opening: the window is created, or brought forward when it exists.
    void ShowStandardEditor();
    void ShowTestEditor();

    // The window's texts and the commands' states.
    void ShowParameterFileCaption();
    void EnableEditorControls();
    void SetEditorTexts();
    // The page of a tab was ticked or cleared: '*' or a blank in front of its caption.
    void MarkTabEnabled(int tab);
    void MarkTabDisabled(int tab);
    // Asks first; true when the records were cleared.
    bool ClearAllSequences();

    // Between the records and the controls.
    bool FillSequenceList();
    bool ShowCurrentSequence();
    void ShowKindOnTab(const SZABVANY& record, WTextBox* limitBox, WTextBox* startBox, WTextBox* endBox,
                       WCheckBox* check, std::uint16_t kind, WComboBox* combo);
    bool StoreCurrentSequence();
    // True when the box's text is refused (value untouched), false when value was set.
    bool ParseParameterField(float& value, WTextBox* box);

    // Parameter files: load, save (an unnamed file under a chosen name), save
    // under a chosen name. True when the file was read or written.
    bool LoadParameterFile();
    bool SaveParameterFile();
    bool SaveParameterFileAs();
    // The current file is unnamed: its name is "Névtelen" or it has no
    // extension (the start path, the empty path, "! NINCS ELMENTVE !").
    bool ParameterFileUnnamed() const;
    // One frame of the 25 sequences with names, or of the first 5 without,
    // through serial; true when the write was started.
    bool DownloadStandardSequences();
    bool DownloadTestSequences();
    // True when the document was printed to its end.
    bool PrintParameters();

    WPrintDialog printDialog;

    // The page attached to the kind's tab, or null.
    TabPage* PageOfKind(unsigned kind) const;
    // The number of entries the mode lists.
    int ListedSequenceCount() const;
    // The tool buttons with the hint each shows.
    std::array<std::pair<WPictureButton*, int>, EditorHint::Count> HintedButtons() const;

protected:
    bool InitEditorWindow(WEventData& data) override;
    void ConnectEditorEvents(bool connect) override;

private:
    // Opening in either mode.
    void OpenWindow(std::int32_t openingMode);
    // Every record zeroed, with a blank name and its terminator.
    void ResetRecords();
    // "Teszt1" to "Teszt5" over the first six name bytes of records 0 to 4.
    void WriteTestNames();
    // The record of the list entry, or null.
    SZABVANY* RecordOfEntry(int entry) const;
    WString EntryText(int recordIndex) const;

    // The file, send and print commands' steps.
    WFileDialog* PrepareFileDialog(const WString& okCaption);
    // The selected entry becomes the current one and is stored; a refusal
    // has its warning.
    bool StoreForCommand();
    bool WriteCurrentParameterFile();
    bool SaveUnderChosenName();
    bool DownloadSequences(std::int32_t form);
    bool DownloadByMode();
    void BindFileAndSendCommands();

    // Handlers.
    bool SendClicked(WEventData& data);
    bool CloseStep(WEventData& data);
    bool SequenceSelected(WEventData& data);
    bool HelpClicked(WEventData& data);
    bool ClearClicked(WEventData& data);

    void Bind(WEvent& event, WEvent::Handler handler);
    WEventBindings bindings_;
    Serial* mainWindowSerial_ = nullptr;
};

// The two editors, made by the main window, standard first; null before.
extern Standard* TheStandardEditor;
extern Standard* TheTestEditor;
