#include "platform/WCanvas.h"

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "platform/PdfFileOutput.h"
#include "platform/WQtText.h"

namespace {

constexpr double MillimetresPerInch = 25.4;
// A font description's size s is s x 96/72 device units high on paper, so
// printouts keep the proportions of the screen texts.
constexpr double PrinterFontUnitsPerPoint = 96.0 / 72.0;

int MillimetresToUnits(double millimetres)
{
    return static_cast<int>(std::lround(millimetres / MillimetresPerInch * WPrinterCanvas::UnitsPerInch));
}

// The document's pages, by their index, in the order of the sheets: the last
// page first, the whole document once after the other (collated) or each
// page so many times before the next.
std::vector<std::size_t> SheetsLastPageFirst(std::size_t pages, int copies, bool collate)
{
    std::vector<std::size_t> sheets;
    const int rounds = collate ? copies : 1;
    const int repeats = collate ? 1 : copies;
    for (int round = 0; round < rounds; ++round)
        for (std::size_t page = pages; page-- > 0;) sheets.insert(sheets.end(), repeats, page);
    return sheets;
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

// A document still open ends unfinished: a PDF file is not written.
WPrinterCanvas::~WPrinterCanvas()
{
    if (painter_) painter_->end();
    painter_.reset();
    pdf_.reset();
}

void WPrinterCanvas::SetCopies(int copies, bool collate)
{
    if (painter_) return;
    copies_ = std::max(copies, 1);
    collate_ = collate;
}

void WPrinterCanvas::SetLastPageFirst(bool lastPageFirst)
{
    if (painter_) return;
    lastPageFirst_ = lastPageFirst;
}

bool WPrinterCanvas::StartDocument(const WString& title)
{
    if (painter_) return false;
    printer_->setDocName(ToQString(title));
    // A PDF file is written by a writer of its own, which learns of a failed
    // write; a CUPS queue is left to the printer, whose end tells the job's fate.
    pdf_ = PdfFileOutput::For(*printer_);
    if (pdf_ && !pdf_->Create()) {
        pdf_.reset();
        return false;
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(Paper())) {
        pdf_.reset();
        return false;
    }
    painter_ = std::move(painter);
    // The PDF writer has no grey mode of its own: the canvas makes the
    // colours grey.
    grey_ = pdf_ && printer_->colorMode() == QPrinter::GrayScale;
    pages_ = 1;
    pageOpen_ = true;
    keptPages_.assign(KeepsSteps() ? 1 : 0, {});
    sheetFailed_ = false;
    return true;
}

bool WPrinterCanvas::StartPage()
{
    if (!painter_) return false;
    if (pageOpen_) return true;
    // Last page first, the sheets wait for the document's end.
    if (!lastPageFirst_ && !NewSheet()) return false;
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
    return !sheetFailed_;
}

// The document is whole only when every sheet started, the printer ended the
// job, and a PDF file took every byte and its target's place; else a PDF file
// leaves nothing behind.
bool WPrinterCanvas::EndDocument()
{
    if (!painter_) return false;
    if (pageOpen_) FinishPage();
    pageOpen_ = false;
    if (lastPageFirst_) PrintKeptPagesLastFirst();
    else if (collate_) PrintKeptPagesAgain();
    bool whole = painter_->end() && !sheetFailed_;
    painter_.reset();
    if (pdf_) whole = whole && pdf_->Commit();
    pdf_.reset();
    return whole;
}

void WPrinterCanvas::KeepStep(PaintStep step)
{
    if (!keptPages_.empty()) keptPages_.back().push_back(std::move(step));
}

QPagedPaintDevice* WPrinterCanvas::Paper()
{
    if (pdf_) return &pdf_->Paper();
    return printer_.get();
}

// The next sheet of the job; the first that cannot start leaves the document
// unfinished, and no later one starts.
bool WPrinterCanvas::NewSheet()
{
    if (sheetFailed_ || !Paper()->newPage()) sheetFailed_ = true;
    return !sheetFailed_;
}

void WPrinterCanvas::FinishPage()
{
    if (!collate_ && !lastPageFirst_) PrintKeptPagesAgain();
}

// The kept pages once more for each further copy, each on a new sheet.
void WPrinterCanvas::PrintKeptPagesAgain()
{
    for (int copy = 1; copy < copies_ && !sheetFailed_; ++copy)
        for (const std::vector<PaintStep>& page : keptPages_) {
            if (!NewSheet()) break;
            for (const PaintStep& step : page) step(*ScaledPainter());
        }
    keptPages_.clear();
}

// Last page first, every page was kept and none drawn: now all the sheets,
// the first on the page the painter's begin opened, each further one on a
// new one.
void WPrinterCanvas::PrintKeptPagesLastFirst()
{
    bool first = true;
    for (const std::size_t page : SheetsLastPageFirst(keptPages_.size(), copies_, collate_)) {
        if (!first && !NewSheet()) break;
        first = false;
        for (const PaintStep& step : keptPages_[page]) step(*ScaledPainter());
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

// A colour as the printer's PDF engine makes it grey.
QColor WPrinterCanvas::ToolkitColor(const WColor& color) const
{
    if (!grey_) return WCanvas::ToolkitColor(color);
    const int grey = qGray(color.red, color.green, color.blue);
    return QColor(grey, grey, grey);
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
