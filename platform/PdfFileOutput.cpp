#include "platform/PdfFileOutput.h"

#include <QPrinter>

#include "platform/WQtText.h"

std::unique_ptr<PdfFileOutput> PdfFileOutput::For(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) return nullptr;
    return std::unique_ptr<PdfFileOutput>(new PdfFileOutput(printer));
}

// The writer paints as the printer's PDF engine would: the same layout (its
// full-page mode too), resolution and version give the same pages.
PdfFileOutput::PdfFileOutput(const QPrinter& printer)
    : file_(WFilePath(FromQString(printer.outputFileName()))), writer_(&file_)
{
    writer_.setResolution(printer.resolution());
    pageTaken_ = writer_.setPageLayout(printer.pageLayout());
    writer_.setPdfVersion(printer.pdfVersion());
    writer_.setTitle(printer.docName());
    if (!printer.creator().isEmpty()) writer_.setCreator(printer.creator());
}
