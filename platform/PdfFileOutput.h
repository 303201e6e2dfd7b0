// A printer's PDF file, painted through the toolkit's PDF writer into an
// AtomicFileDevice. The printer's own PDF engine writes its file without
// looking at what its writes return: a file cut short by a full disk would
// count as printed. Here a document that could not be written whole is no
// printout, and a file it was to replace keeps what it held. Layer internal.
#pragma once

#include <QPdfWriter>
#include <memory>

#include "platform/AtomicFileDevice.h"

class QPrinter;

class PdfFileOutput {
public:
    // For a printer whose output is a PDF file, with its page layout,
    // resolution, PDF version, document name and creator; null for any other.
    static std::unique_ptr<PdfFileOutput> For(const QPrinter& printer);

    // Creates the temporary file beside the target; false when it cannot,
    // the target may not be written or the writer took not the printer's page.
    bool Create() { return pageTaken_ && file_.Create(); }
    // What the pages are painted on.
    QPdfWriter& Paper() { return writer_; }
    // Once the painter has ended: the document in its file's place; false
    // when a write or the replacement failed, and nothing is left of it.
    bool Commit() { return file_.Commit(); }

private:
    explicit PdfFileOutput(const QPrinter& printer);
    AtomicFileDevice file_;
    QPdfWriter writer_;
    bool pageTaken_ = false;
};
