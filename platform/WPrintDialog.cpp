#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/ActiveWindow.h"
#include "platform/WCanvas.h"
#include "platform/WQtText.h"
#include "platform/WTestResponder.h"

namespace {

constexpr double A4WidthMm = 210.0;
constexpr double A4HeightMm = 297.0;

// The printer the user chose last in any print dialog of the run, with its
// paper size and orientation; the next dialog opens on it. A printer that
// has gone since leaves the toolkit's choice.
struct PrinterChoice {
    bool made = false;
    QString printerName;  // empty: printing into a file
    QString outputFileName;
    QPageSize pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

PrinterChoice& LastPrinterChoice()
{
    static PrinterChoice choice;
    return choice;
}

void RememberChoice(const QPrinter& printer)
{
    PrinterChoice& last = LastPrinterChoice();
    last.made = true;
    last.printerName = printer.outputFormat() == QPrinter::PdfFormat ? QString() : printer.printerName();
    last.outputFileName = printer.outputFileName();
    last.pageSize = printer.pageLayout().pageSize();
    last.orientation = printer.pageLayout().orientation();
}

void PreselectLastChoice(QPrinter& printer)
{
    const PrinterChoice& last = LastPrinterChoice();
    if (!last.made) return;
    if (last.printerName.isEmpty()) printer.setOutputFormat(QPrinter::PdfFormat);
    else printer.setPrinterName(last.printerName);
    printer.setOutputFileName(last.outputFileName);
    if (last.pageSize.isValid()) printer.setPageSize(last.pageSize);
    printer.setPageOrientation(last.orientation);
}

// The canvas prints the whole document, so the dialog offers no pages to
// pick: no range, no current page, no selection. Turning the options off is
// not enough for Qt's Unix dialog built with CUPS: it still shows the from/to
// range, to pass it on as a CUPS job option that a PDF file never sees, and
// its page-ranges field is a CUPS job option too. Qt has no call that reaches
// them, so they are hidden by the names Qt gives them; nothing Qt does later
// shows them again. A dialog without them has nothing to hide.
void OfferWholeDocumentOnly(QPrintDialog& dialog)
{
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    QWidget* pages = dialog.findChild<QWidget*>("gbPrintRange");
    if (!pages) return;
    // label_3 is the word between the two page numbers.
    for (const char* name : {"printRange", "from", "label_3", "to", "pagesRadioButton", "pagesLineEdit"})
        if (QWidget* choice = pages->findChild<QWidget*>(name)) choice->hide();
}

}  // namespace

bool WPrintDialog::Run(WForm* /*owner*/, const WString& title)
{
    canvas_.reset();
    if (WTestResponder* responder = WTestResponder::Installed()) {
        WShownDialog shown;
        shown.kind = WShownKind::PrintDialog;
        shown.caption = title;
        const WDialogAnswer answer = responder->Answer(shown);
        // An accepted answer prints into the PDF file it names; without a
        // file there is nothing to print to.
        if (!answer.accepted || answer.path.IsEmpty()) return false;
        // A PDF file makes no copies and keeps the order it is given: the
        // canvas makes them.
        canvas_ = WPrinterCanvas::ForPdf(answer.path, A4WidthMm, A4HeightMm);
        canvas_->SetCopies(answer.copies, answer.collate);
        canvas_->SetLastPageFirst(answer.reverse);
        return true;
    }

    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PreselectLastChoice(*printer);
    const QPointer<QWidget> cameFrom = OwnerWindow();
    QPrintDialog dialog(printer.get(), cameFrom);
    OfferWholeDocumentOnly(dialog);
    if (!title.IsEmpty()) dialog.setWindowTitle(ToQString(title));
    dialog.setWindowModality(Qt::ApplicationModal);
    const int result = dialog.exec();
    ReturnActivation(cameFrom);
    if (result != QDialog::Accepted) return false;
    // Whatever range the dialog left in the printer, every page is printed.
    printer->setPrintRange(QPrinter::AllPages);
    printer->setPageRanges(QPageRanges());
    RememberChoice(*printer);
    canvas_ = CanvasForChoice(std::move(printer));
    return true;
}

// A printer that makes copies itself (a CUPS queue) is asked once for as
// many as the user chose; for one that cannot (a PDF file) the canvas prints
// them, collated or not as chosen, and the printer is asked for one. The
// last page first is the canvas's work for every printer: Qt keeps the order
// in the printer but passes it to no CUPS job nor PDF file, so the printer
// is left to print the pages in the order it gets them.
std::unique_ptr<WPrinterCanvas> WPrintDialog::CanvasForChoice(std::unique_ptr<QPrinter> printer)
{
    const int copies = printer->copyCount();
    const bool collate = printer->collateCopies();
    const bool printerCopies = printer->supportsMultipleCopies();
    const bool lastPageFirst = printer->pageOrder() == QPrinter::LastPageFirst;
    if (!printerCopies) printer->setCopyCount(1);
    printer->setPageOrder(QPrinter::FirstPageFirst);
    auto canvas = std::make_unique<WPrinterCanvas>(std::move(printer));
    if (!printerCopies) canvas->SetCopies(copies, collate);
    canvas->SetLastPageFirst(lastPageFirst);
    return canvas;
}
