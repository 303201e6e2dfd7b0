// The editor's file commands: load, save, and save under a new name.
#include <filesystem>

#include "common/MainWindow.h"
#include "common/Messages.h"
#include "common/ProgramPaths.h"
#include "editor/ParameterFile.h"
#include "editor/Standard.h"
#include "platform/WFileDialog.h"

namespace {

constexpr const char* UntitledName = "Névtelen";
constexpr const char* ParameterFolderName = "Szabvany";
// The current file after a save under a new name failed: unnamed, so the next
// save asks again and proposes this.
constexpr const char* NotSavedName = "! NINCS ELMENTVE !";

std::vector<WFileFilter> FiltersOf(std::int32_t mode)
{
    if (mode == Standard::StandardMode)
        return {{"Szabványos mérések paraméterei (*.smf)", "*.smf"},
                {"Szabványos mérések paraméterei (régi) (*.smp)", "*.smp"},
                {"Minden fájl (*.*)", "*.*"}};
    return {{"Tesztmérések paraméterei (*.tmf)", "*.tmf"},
            {"Tesztmérések paraméterei(régi) (*.tmp)", "*.tmp"},
            {"Minden fájl (*.*)", "*.*"}};
}

bool IsFolder(const WString& path)
{
    std::error_code error;
    return !path.IsEmpty() && std::filesystem::is_directory(path.Std(), error);
}

// Where the dialogs open: the current file's folder, else the program's folder
// of parameter files, else the program folder. No folder is made.
WString DialogFolder(const WFilePath& current)
{
    const WString folder = current.Folder();
    if (IsFolder(folder)) return folder;
    const WString parameters = ProgramFolder.Text() + ParameterFolderName;
    if (IsFolder(parameters)) return parameters;
    return ProgramFolder.Text();
}

bool NoRecordsToSave()
{
    ShowMessage(1, "Nincsenek elmentendő paraméterek.");
    return false;
}

}  // namespace

bool Standard::ParameterFileUnnamed() const
{
    return parameterFile.Title() == UntitledName || parameterFile.Extension().IsEmpty();
}

WFileDialog* Standard::PrepareFileDialog(const WString& okCaption)
{
    WFileDialog* dialog = SharedFileDialog();
    if (!dialog) return nullptr;
    dialog->SetFolder(DialogFolder(parameterFile));
    dialog->SetOkCaption(okCaption);
    dialog->SetOwner(this);
    return dialog;
}

bool Standard::StoreForCommand()
{
    const int selected = lb_szabvany ? lb_szabvany->SelectedIndex() : -1;
    if (selected >= 0) currentIndex = selected;
    if (StoreCurrentSequence()) return true;
    ShowMessage(0, "Nem sikerült összeállítani a letöltendő/elmentendő paramétereket.");
    return false;
}

bool Standard::LoadParameterFile()
{
    WFileDialog* dialog = PrepareFileDialog("Beolvasás");
    if (!dialog || !dialog->Run(this, WString(), "Szabványos mérések beolvasása fájlból...", FiltersOf(mode)))
        return false;
    const WFilePath chosen = dialog->Path();
    if (!ParameterFileExtensionAccepted(mode, chosen)) {
        ShowMessage(1, "Nem sikerült betölteni a paramétereket a\n'%s' fájlból.", chosen.c_str());
        return false;
    }
    auto loaded = std::make_unique<SequenceRecords>();
    if (!ReadParameterFile(chosen, *loaded)) return false;
    // Page edits not yet stored go with the old records.
    records = std::move(loaded);
    FillSequenceList();
    parameterFile = chosen;
    ShowParameterFileCaption();
    EnableEditorControls();
    return true;
}

bool Standard::WriteCurrentParameterFile()
{
    WString error;
    if (!WriteParameterFile(parameterFile, *records, error)) {
        LogLine("SaveParameterFile(): %s", error.c_str());
        ShowMessage(0, "Nem sikerült elmenteni a paramétereket a '%s' fájlba.", parameterFile.c_str());
        return false;
    }
    if (lb_szabvany) lb_szabvany->Select(currentIndex);
    return true;
}

bool Standard::SaveParameterFile()
{
    if (!records) return NoRecordsToSave();
    if (!StoreForCommand()) return false;
    if (ParameterFileUnnamed()) return SaveUnderChosenName();
    return WriteCurrentParameterFile();
}

bool Standard::SaveParameterFileAs()
{
    if (!records) return NoRecordsToSave();
    return SaveUnderChosenName();
}

bool Standard::SaveUnderChosenName()
{
    // A chosen name that still counts as unnamed ("Névtelen") asks again: a
    // loop, however often the user gives that name. Once a name was taken,
    // every failure leaves the current file "! NINCS ELMENTVE !".
    bool nameTaken = false;
    const auto failed = [&] {
        if (nameTaken) parameterFile = WFilePath(NotSavedName);
        return false;
    };
    for (;;) {
        WFileDialog* dialog = PrepareFileDialog("Mentés");
        if (!dialog || !dialog->Run(this, parameterFile.Title(), "Szabványos mérések mentése fájlba...", FiltersOf(mode)))
            return failed();
        WFilePath chosen = dialog->Path();
        chosen.SetExtension(ParameterFileNamesOf(mode).savedExtension);
        if (chosen.Exists() && !AskQuestion("A '%s' fájl már létezik. Felülírjam?", chosen.c_str())) return failed();
        parameterFile = chosen;
        nameTaken = true;
        if (!StoreForCommand()) return failed();
        if (ParameterFileUnnamed()) continue;
        if (!WriteCurrentParameterFile()) return failed();
        ShowParameterFileCaption();
        return true;
    }
}
