// Opening the report, and its three commands: saving the view as RTF, copying
// the spreadsheet text and printing.
#include <memory>
#include <string>
#include <vector>

#include "common/MainWindow.h"
#include "common/Messages.h"
#include "common/ProgramPaths.h"
#include "measurement/MeasurementListHost.h"
#include "measurement/Meres.h"
#include "platform/WAtomicFile.h"
#include "platform/WFileDialog.h"
#include "platform/WRichText.h"
#include "report/Record.h"

namespace {

// The form template that ShowRecord creates the window from.
constexpr const char* RecordTemplateName = "ID_Record";
constexpr const char* RecordFolder = "Jegyzokonyv";
constexpr const char* RecordExtension = "rtf";
// The job name has "ö" where the caption has "ő".
constexpr const char* PrintJobName = "KDV-520 jegyzökönyv";
// Margin as a fraction of the page width, used on all four sides. A width of 5000 gives 450.
constexpr double PageMarginPerWidth = 0.09;

const std::vector<WFileFilter>& RecordFileFilters()
{
    static const std::vector<WFileFilter> filters = {
        {"Rich text formátum (*.rtf)", "*.rtf"},
        {"Minden fájl (*.*)", "*.*"},
    };
    return filters;
}

// The report object gets its owner here, before any window exists.
MeasurementView* MakeRecord(Meres& measurement)
{
    auto* record = new Record;
    record->measurement = &measurement;
    return record;
}

}  // namespace

void RegisterRecordMaker()
{
    SetRecordMaker(&MakeRecord);
}

// Reuses an open window, or creates one if the measurement has a Record without a window. In both
// cases it sets the caption and rebuilds the report, so the view reflects the measurement's
// current data.
bool ShowRecord()
{
    MeasurementListHost* host = MeasurementListHost::Current();
    Meres* measurement = host ? host->SelectedMeasurement() : nullptr;
    if (!measurement) {
        ShowMessage(0, "Nincs kiválasztott mérés. Nem tudok jegyzőkönyvet készíteni.");
        return false;
    }
    // Null if the measurement's report object is not a Record.
    auto* record = dynamic_cast<Record*>(measurement->record);
    if (record && record->WindowExists()) {
        record->Restore();
        record->Activate();
    } else if (!record || !record->Create(RecordTemplateName, MainWindowForm())) {
        ShowMessage(0, "Nem sikerült elkészíteni a jegyzőkönyvet.");
        return false;
    }
    // Replaces the fixed caption that InitRecordForm sets.
    record->SetCaption(WString::Format("%s jegyzőkönyve", host->SelectedRootNodeText().c_str()));
    record->RebuildReport();
    return true;
}

// False when there is no shared dialog, the user cancels, or the chosen path is empty.
bool Record::ShowSaveDialog(WFilePath& path)
{
    WFileDialog* dialog = SharedFileDialog();
    if (!dialog) return false;
    dialog->SetFolder((ProgramFolder + RecordFolder).Text());
    dialog->SetOkCaption("Mentés");
    if (!dialog->Run(this, WString(), "Jegyzőkönyv mentése...", RecordFileFilters())) return false;
    path = dialog->Path();
    return !path.IsEmpty();
}

bool Record::SaveRecord()
{
    WFilePath path;
    if (!ShowSaveDialog(path)) return false;
    path.SetExtension(RecordExtension);
    // The question is asked only when the file exists. Declining cancels the save.
    if (path.Exists() && !AskQuestion("A '%s' fájl már létezik. Felülírjam?", path.c_str())) return false;

    // Built whole in memory, then put in place at once: a failure leaves
    // the old file as it was.
    const std::string rtf = RtfDocument(rtb->Content());
    WAtomicFile file(path);
    // Stops at the first failing step. An empty RTF counts as a failure.
    const bool saved = !rtf.empty() && file.Open() && file.Write(rtf.data(), rtf.size()) && file.Commit();
    if (!saved) {
        LogLine("SaveRecord(): %s", file.ErrorText().c_str());
        ShowMessage(0, "Nem sikerült elmenteni a jegyzőkönyvet.");
        return false;
    }
    ShowMessage(1, "A jegyzőkönyv mentése sikerült.");
    return true;
}

// Copies the whole hidden box, which ConvertToSpreadsheetText filled at the last build.
void Record::CopyRecord()
{
    textb->SetSelection(0, textb->TextLength());
    textb->Copy();
}

bool Record::PrintRecord()
{
    WPrintDialog* printDialog = PrintDialog();
    if (!printDialog || !printDialog->Run(this, WString())) return false;
    // The canvas is owned here and freed when PrintRecord returns.
    const std::unique_ptr<WPrinterCanvas> canvas = printDialog->TakeCanvas();
    return canvas && PrintRecordOn(*canvas);
}

bool Record::PrintRecordOn(WPrinterCanvas& canvas)
{
    // The report is built on paper as on screen: only its window builds it.
    if (!state) return false;
    if (!canvas.StartDocument(PrintJobName) || !canvas.StartPage()) {
        LogLine("PrintRecord(): a nyomtatas nem indult el");
        return false;
    }

    // Width 5000 and height 7000 give a margin of 450 and the area 450,450 to 4550,6550.
    const double width = canvas.Width();
    const double margin = PageMarginPerWidth * width;
    state->printableArea = WRect{static_cast<int>(margin), static_cast<int>(margin),
                                 static_cast<int>(width - margin), static_cast<int>(canvas.Height() - margin)};
    // Each job starts its paper position from the printable area, not from where the last job
    // ended.
    state->printPosition = state->printableArea;

    // The canvas is set only for this rebuild, so the screen-only rebuilds do not use it.
    printerCanvas = &canvas;
    RebuildReport();
    printerCanvas = nullptr;

    // Only a failed end is reported to the user; a failed start is only logged.
    if (!canvas.EndDocument()) {
        LogLine("PrintRecord(): a nyomtatas befejezese nem sikerult");
        ShowMessage(0, "Nem sikerült kinyomtatni a jegyzőkönyvet.");
        return false;
    }
    ShowMessage(1, "A jegyzőkönyv nyomtatása elkezdődött.");
    return true;
}
