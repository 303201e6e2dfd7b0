// The report of one measurement: a modeless window whose read-only rich text
// view shows the header, one section per measured kind and the verdicts; a
// hidden plain-text copy of the same text, turned into spreadsheet text, for
// the clipboard; the view saved as RTF; and the whole report built again on
// paper when it is printed.
//
// Every writer produces each piece twice in one pass: on screen through
// AppendReportText and on paper through the paper moves below, which place
// nothing while no print job is under way.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "measurement/MeasurementKind.h"
#include "measurement/MeasurementView.h"
#include "platform/WCanvas.h"
#include "platform/WFilePath.h"
#include "platform/WString.h"
#include "report/RecordBase.h"

class Meres;
struct FrequencyBlock;

// The report's screen fonts, each a font description.
constexpr const char* RecordTitleFont = "16.Arial.Bold";
constexpr const char* RecordLabelFont = "11.Times New Roman.Bold";
constexpr const char* RecordValueFont = "10.Times New Roman.Regular";
constexpr const char* RecordHeadingFont = "12.Times New Roman.Bold";  // shown underlined

// What a report holds only while its window exists: the screen fonts, the
// paper scheme's state, the copy being built, the hint its status bar shows
// and the window's handlers. Most measurements never open their report; they
// carry none of it.
struct RecordWindowState {
    WString titleFont = RecordTitleFont;
    WString labelFont = RecordLabelFont;
    WString valueFont = RecordValueFont;
    WString headingFont = RecordHeadingFont;
    WRect printableArea;
    WRect printPosition;  // the text last placed or measured on paper
    std::int32_t headerLength = 0;  // characters of the report at the end of the header
    // The plain-text copy while the report is built; its box gets it whole
    // at the end of the build.
    std::string plainCopy;
    WString shownHint;  // a new window's status bar shows none
    WEventBindings bindings;
};

class Record : public __Record_Base, public MeasurementView {
public:
    Record();
    ~Record() override;

    Meres* measurement = nullptr;  // the owner, set once after construction
    WStatusBar* statusBar = nullptr;  // the form's, while the window exists
    WPrinterCanvas* printerCanvas = nullptr;  // only while a job is under way
    // Made with the window, deleted with it.
    std::unique_ptr<RecordWindowState> state;

    // What the measurement asks of its report object.
    bool WindowExists() const override { return WForm::WindowExists(); }
    void CloseWindow() override { Close(); }

    // Appends one piece on screen: the view in the font of the description
    // (underlined for the heading font) with the fields mask names, and the
    // plain-text copy. Always true.
    bool AppendReportText(const WString& text, const WString& fontDescription, std::uint32_t mask);
    // Empties the view and the copy, writes header and body, caret at the start.
    void RebuildReport();
    bool WriteRecordHeader();
    bool WriteRecordBody();
    bool WriteInsulationSection();
    bool WriteLoopSection();
    bool WriteFrequencySection(MeasurementKind kind);
    bool WriteTdrSection();
    bool WriteXtdrSection();
    bool WriteLineVoltageSection();
    // The kind's verdict line, in qualification mode only.
    bool WriteKindVerdict(MeasurementKind kind);
    // unit := UnitSuffix(kind); for kinds 3 to 10 also label := the summary
    // label, and the block of that kind of m (null: this report's measurement),
    // or null. Other kinds leave label and give null.
    FrequencyBlock* GetKindSummary(MeasurementKind kind, WString& label, WString& unit, const Meres* m) const;
    // The plain-text copy's body in spreadsheet form, the header as it was,
    // put into the hidden box.
    void ConvertToSpreadsheetText();

    // The button commands.
    bool SaveRecord();
    void CopyRecord();
    bool PrintRecord();
    // The print job on the canvas the print dialog gave: the whole report
    // built again, drawn on paper as it goes.
    bool PrintRecordOn(WPrinterCanvas& canvas);

    // The paper scheme. Column unit q: a quarter of the printable width.
    int ColumnUnit() const;
    // x of column k (fractions allowed), truncated toward zero.
    int ColumnX(double k) const;
    // Places text (drawing on) and makes its rectangle the print position.
    void PrintAt(const WString& text, int x, int y, const WString& printerFont);
    void PrintNewLine(const WString& text, double column, const WString& printerFont);
    void PrintSameLine(const WString& text, double column, const WString& printerFont);
    void PrintSameLineAtX(const WString& text, int x, const WString& printerFont);
    void PrintRunOn(const WString& text, const WString& printerFont);
    // One line of the font lower, nothing drawn.
    void PrintLineAdvance(const WString& printerFont);

protected:
    bool InitRecordForm() override;
    void ConnectRecordEvents(bool connect) override;
    void OrderControls() override;

private:
    // The screen and paper parts of the two resistance sections.
    bool WriteResistanceSection(MeasurementKind kind, const char* const (&labels)[3],
                                const std::uint16_t (&codes)[3]);
    bool WriteFaultLocationSection(MeasurementKind kind);
    void WriteKindHeading(MeasurementKind kind);  // TDR, XTDR, line voltage
    void WriteValueTable(const FrequencyBlock& block, int count, double smallest, double largest);
    bool ShowSaveDialog(WFilePath& path);
    bool CloseToMainWindow(WEventData& data);
    bool ClearHint(WEventData& data);

    // Characters of the plain-text copy built so far (a line break counting once).
    std::int32_t PlainCopyLength() const;
};

// The tool buttons' hints, shared by every report window, filled when one is
// created.
enum RecordHint { RecordHintSave, RecordHintCopy, RecordHintPrint, RecordHintHelp, RecordHintCount };
extern std::array<WString, RecordHintCount> RecordHints;

// Opens or raises the report of the measurement selected in the main window
// and builds it anew; false (after a warning) when nothing is selected or the
// window cannot be made.
bool ShowRecord();

// Makes new measurements get a Record as their report object.
void RegisterRecordMaker();
