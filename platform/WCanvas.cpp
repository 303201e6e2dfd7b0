#include "platform/WCanvas.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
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

}  // namespace

WCanvas::~WCanvas() = default;

std::unique_ptr<WPrinterCanvas> WPrinterCanvas::ForPdf(const WString& path, double pageWidthMm,
                                                       double pageHeightMm)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(ToQString(path));
    const QPageSize size(QSizeF(pageWidthMm, pageHeightMm), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    printer->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
    return std::make_unique<WPrinterCanvas>(std::move(printer));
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

bool WPrinterCanvas::StartDocument(const WString& title)
{
    if (painter_) return false;
    printer_->setDocName(ToQString(title));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) return false;
    painter_ = std::move(painter);
    pages_ = 1;
    pageOpen_ = true;
    ApplyFont();
    return true;
}

bool WPrinterCanvas::StartPage()
{
    if (!painter_) return false;
    if (pageOpen_) return true;
    if (!printer_->newPage()) return false;
    ++pages_;
    pageOpen_ = true;
    return true;
}

bool WPrinterCanvas::EndPage()
{
    if (!painter_) return false;
    pageOpen_ = false;
    return true;
}

bool WPrinterCanvas::EndDocument()
{
    if (!painter_) return false;
    const bool ended = painter_->end();
    painter_.reset();
    pageOpen_ = false;
    return ended;
}

WSize WPrinterCanvas::TextExtent(const WString& text)
{
    const QFontMetricsF metrics(font_.ToQFont(FontPixelHeight()), printer_.get());
    return WSize{static_cast<int>(std::ceil(metrics.horizontalAdvance(ToQString(text)))),
                 static_cast<int>(std::ceil(metrics.height()))};
}

void WPrinterCanvas::DrawText(const WRect& rect, const WString& text)
{
    if (!painter_) return;
    if (!pageOpen_ && !StartPage()) return;
    ApplyFont();
    // One line, no mnemonic handling: '&' prints as it is.
    painter_->drawText(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                       ToQString(text));
}

int WPrinterCanvas::Width() const
{
    return MillimetresToUnits(printer_->pageLayout().fullRect(QPageLayout::Millimeter).width());
}

int WPrinterCanvas::Height() const
{
    return MillimetresToUnits(printer_->pageLayout().fullRect(QPageLayout::Millimeter).height());
}

int WPrinterCanvas::FontPixelHeight() const
{
    return static_cast<int>(std::lround(font_.Description().pointSize * PrinterFontUnitsPerPoint));
}

// The painter works in our units, 300 per inch, whatever the printer's own
// resolution; a new page keeps the same transformation and font.
void WPrinterCanvas::ApplyFont()
{
    if (!painter_) return;
    const double scale = printer_->resolution() / static_cast<double>(UnitsPerInch);
    painter_->resetTransform();
    painter_->scale(scale, scale);
    painter_->setFont(font_.ToQFont(FontPixelHeight()));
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
        canvas_ = WPrinterCanvas::ForPdf(answer.path, A4WidthMm, A4HeightMm);
        return true;
    }

    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    if (!title.IsEmpty()) dialog.setWindowTitle(ToQString(title));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return false;
    canvas_ = std::make_unique<WPrinterCanvas>(std::move(printer));
    return true;
}
