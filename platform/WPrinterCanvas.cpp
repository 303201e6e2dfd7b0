#include "platform/WCanvas.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "platform/WQtText.h"
#include "platform/WTestResponder.h"

namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double A4WidthMm = 210.0;
constexpr double A4HeightMm = 297.0;
// A font description's size s is s x 96/72 device units high on paper, so
// printouts keep the proportions of the screen texts.
constexpr double PrinterFontUnitsPerPoint = 96.0 / 72.0;

int MillimetresToUnits(double millimetres)
{
    return static_cast<int>(std::lround(millimetres / MillimetresPerInch * WPrinterCanvas::UnitsPerInch));
}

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

std::unique_ptr<QPrinter> WPrinterCanvas::PdfPrinter(const WString& path, double pageWidthMm,
                                                     double pageHeightMm)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(ToQString(path));
    const QPageSize size(QSizeF(pageWidthMm, pageHeightMm), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    printer->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
    return printer;
}

std::unique_ptr<WPrinterCanvas> WPrinterCanvas::ForPdf(const WString& path, double pageWidthMm,
                                                       double pageHeightMm)
{
    return std::make_unique<WPrinterCanvas>(path, pageWidthMm, pageHeightMm);
}

WPrinterCanvas::WPrinterCanvas(const WString& pdfPath, double pageWidthMm, double pageHeightMm)
    : WPrinterCanvas(PdfPrinter(pdfPath, pageWidthMm, pageHeightMm))
{
}

WPrinterCanvas::WPrinterCanvas(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer))
{
    // The page is the whole sheet: the origin lies at the paper's corner.
    printer_->setFullPage(true);
}

WPrinterCanvas::~WPrinterCanvas()
{
    if (painter_) painter_->end();
}

void WPrinterCanvas::SetCopies(int copies, bool collate)
{
    if (painter_) return;
    copies_ = std::max(copies, 1);
    collate_ = collate;
}

bool WPrinterCanvas::StartDocument(const WString& title)
{
    if (painter_) return false;
    printer_->setDocName(ToQString(title));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) return false;
    painter_ = std::move(painter);
    pages_ = 1;
    pageOpen_ = true;
    keptPages_.assign(KeepsSteps() ? 1 : 0, {});
    copyFailed_ = false;
    return true;
}

bool WPrinterCanvas::StartPage()
{
    if (!painter_) return false;
    if (pageOpen_) return true;
    if (!printer_->newPage()) return false;
    ++pages_;
    pageOpen_ = true;
    if (KeepsSteps()) keptPages_.emplace_back();
    return true;
}

bool WPrinterCanvas::EndPage()
{
    if (!painter_) return false;
    if (pageOpen_) FinishPage();
    pageOpen_ = false;
    return !copyFailed_;
}

bool WPrinterCanvas::EndDocument()
{
    if (!painter_) return false;
    if (pageOpen_) FinishPage();
    pageOpen_ = false;
    if (collate_) PrintKeptPagesAgain();
    const bool ended = painter_->end();
    painter_.reset();
    return ended && !copyFailed_;
}

void WPrinterCanvas::KeepStep(PaintStep step)
{
    if (!keptPages_.empty()) keptPages_.back().push_back(std::move(step));
}

void WPrinterCanvas::FinishPage()
{
    if (!collate_) PrintKeptPagesAgain();
}

// The kept pages once more for each further copy, each on a new sheet; the
// first sheet that cannot start ends the copies.
void WPrinterCanvas::PrintKeptPagesAgain()
{
    for (int copy = 1; copy < copies_; ++copy) {
        for (const std::vector<PaintStep>& page : keptPages_) {
            if (copyFailed_ || !printer_->newPage()) {
                copyFailed_ = true;
                break;
            }
            for (const PaintStep& step : page) step(*ScaledPainter());
        }
    }
    keptPages_.clear();
}

int WPrinterCanvas::Width() const
{
    return MillimetresToUnits(printer_->pageLayout().fullRect(QPageLayout::Millimeter).width());
}

int WPrinterCanvas::Height() const
{
    return MillimetresToUnits(printer_->pageLayout().fullRect(QPageLayout::Millimeter).height());
}

QFont WPrinterCanvas::ToolkitFont() const
{
    return font_.ToQFont(static_cast<int>(std::lround(font_.Description().pointSize * PrinterFontUnitsPerPoint)));
}

QPaintDevice* WPrinterCanvas::MeasuringDevice() const
{
    return printer_.get();
}

// The painter works in our units, 300 per inch, whatever the printer's own
// resolution; each step finds it so.
QPainter* WPrinterCanvas::ScaledPainter()
{
    const double scale = printer_->resolution() / static_cast<double>(UnitsPerInch);
    painter_->resetTransform();
    painter_->scale(scale, scale);
    return painter_.get();
}

// Drawing outside a page starts the next one.
QPainter* WPrinterCanvas::Painter()
{
    if (!painter_) return nullptr;
    if (!pageOpen_ && !StartPage()) return nullptr;
    return ScaledPainter();
}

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
        // A PDF file makes no copies itself: the canvas makes them.
        canvas_ = WPrinterCanvas::ForPdf(answer.path, A4WidthMm, A4HeightMm);
        canvas_->SetCopies(answer.copies, answer.collate);
        return true;
    }

    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PreselectLastChoice(*printer);
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    OfferWholeDocumentOnly(dialog);
    if (!title.IsEmpty()) dialog.setWindowTitle(ToQString(title));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Whatever range the dialog left in the printer, every page is printed.
    printer->setPrintRange(QPrinter::AllPages);
    printer->setPageRanges(QPageRanges());
    RememberChoice(*printer);
    canvas_ = CanvasMakingCopies(std::move(printer));
    return true;
}

// A printer that makes copies itself (a CUPS queue) is asked once for as
// many as the user chose; for one that cannot (a PDF file) the canvas prints
// them, collated or not as chosen, and the printer is asked for one.
std::unique_ptr<WPrinterCanvas> WPrintDialog::CanvasMakingCopies(std::unique_ptr<QPrinter> printer)
{
    const int copies = printer->copyCount();
    const bool collate = printer->collateCopies();
    const bool printerCopies = printer->supportsMultipleCopies();
    if (!printerCopies) printer->setCopyCount(1);
    auto canvas = std::make_unique<WPrinterCanvas>(std::move(printer));
    if (!printerCopies) canvas->SetCopies(copies, collate);
    return canvas;
}
