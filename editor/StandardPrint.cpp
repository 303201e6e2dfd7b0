// Printing the parameter sets.
#include "common/Messages.h"
#include "editor/ParameterPrinting.h"
#include "editor/ParameterPrintout.h"
#include "editor/Standard.h"

namespace {

constexpr const char* DocumentName = "KDV-520 méréssorozatok";
constexpr const char* PrintDialogTitle = "Paraméterek nyomtatása";

}  // namespace

bool Standard::PrintParameters()
{
    if (!records || !printDialog.Run(this, PrintDialogTitle)) return false;
    std::unique_ptr<WPrinterCanvas> canvas = printDialog.TakeCanvas();
    // A document or page that cannot start ends the command as silently as a
    // cancelled dialog; one that could not be printed whole is a failure.
    if (!canvas || !canvas->StartDocument(DocumentName) || !canvas->StartPage()) return false;
    const std::span<const SZABVANY> listed(records->data(), static_cast<std::size_t>(ListedSequenceCount()));
    PrintPieces(*canvas, ParameterPrintoutPieces(mode, listed, parameterFile.FileName()));
    if (!canvas->EndDocument()) {
        ShowMessage(0, "Nem sikerült kinyomtatni a paramétereket.");
        return false;
    }
    ShowMessage(1, "A paraméterek nyomtatása elkezdődött.");
    return true;
}
