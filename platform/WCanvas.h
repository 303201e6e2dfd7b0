// Drawing surfaces: a window's paint canvas, a memory canvas drawing into a
// bitmap (WBitmap.h) and the printer canvas share one set of drawing calls.
// Coordinates are the canvas's pixels, x to the right and y downwards; lines
// and fills are not antialiased, texts are.
//
// The printer canvas's page is the whole sheet, in 300 device units per inch
// whatever the printer's own resolution; a font description of size s gives a
// font s x 96/72 device units high there. Its document counts as printed only
// when it was written whole: a PDF file cut short by a full disk or a write
// error is no printout and is not left behind (a file it was to replace keeps
// what it held); a CUPS job is what the toolkit reports of it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/WDrawingTools.h"
#include "platform/WFont.h"
#include "platform/WString.h"

class QColor;
class QFont;
class QImage;
class QPainter;
class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class PdfFileOutput;

struct WRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const WRect&, const WRect&) = default;
};

struct WSize {
    int cx = 0, cy = 0;
    friend bool operator==(const WSize&, const WSize&) = default;
};

struct WPoint {
    int x = 0, y = 0;
    friend bool operator==(const WPoint&, const WPoint&) = default;
};

class WMemoryCanvas;

class WCanvas {
public:
    WCanvas() = default;
    virtual ~WCanvas();
    WCanvas(const WCanvas&) = delete;
    WCanvas& operator=(const WCanvas&) = delete;

    void SetFont(const WFont& font) { font_ = font; }
    const WFont& Font() const { return font_; }
    void SetPen(const WPen& pen) { pen_ = pen; }
    void SetBrush(const WBrush& brush) { brush_ = brush; }

    // The width and height of the text in the current font, as one line.
    WSize TextExtent(const WString& text);
    // One line from the rectangle's top left, not clipped; '&' drawn as it is.
    void DrawText(const WRect& rect, const WString& text);
    // Left-aligned lines from the rectangle's top left, each line break
    // starting the next line below; no wrapping, '&' drawn as it is.
    void DrawTextLines(const WRect& rect, const WString& text);

    // Fills the columns left to right - 1 and the rows top to bottom - 1.
    void FillRect(const WRect& rect);  // with the current brush
    void FillRect(const WRect& rect, const WBrush& brush);
    // Lines in the current pen; both end pixels are drawn.
    void MoveTo(WPoint point);
    void LineTo(WPoint point);  // from the current position, which moves there
    void Polyline(const std::vector<WPoint>& points);
    // Filled with the current brush and outlined with the current pen.
    void Polygon(const std::vector<WPoint>& points);
    // Copies the area of the source's bitmap to the same place here.
    void CopyFrom(WMemoryCanvas& source, const WRect& area);

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Device pixels per canvas pixel: the screen's for windows and the
    // bitmaps made for them, 1 on paper.
    virtual double DevicePixelRatio() const { return 1.0; }

protected:
    // One drawing step in this canvas's units; it sets what it needs of the
    // painter's state itself.
    using PaintStep = std::function<void(QPainter&)>;

    // The painter in this canvas's units, or null when nothing can be drawn now.
    virtual QPainter* Painter() = 0;
    // Whether the canvas keeps each step it draws (KeepStep), to draw it again.
    virtual bool KeepsSteps() const { return false; }
    virtual void KeepStep(PaintStep /*step*/) {}
    // Whether the steps are only kept now, to be drawn later in an order of
    // the canvas's own.
    virtual bool DefersSteps() const { return false; }
    // What texts are measured against; null for the screen's defaults.
    virtual QPaintDevice* MeasuringDevice() const = 0;
    // The current font as a toolkit font sized for this canvas.
    virtual QFont ToolkitFont() const;
    // A pen's or brush's colour as this canvas draws it.
    virtual QColor ToolkitColor(const WColor& color) const;
    // The pixels a memory canvas holds, for copying; null when none.
    virtual const QImage* Pixels() const { return nullptr; }
    // Draws a text in the current font from the rectangle's top left, as one
    // line or as lines; every text of DrawText and DrawTextLines comes here.
    virtual void PaintText(const WRect& rect, const WString& text, bool lines);

    WFont font_;

private:
    template <typename Step>
    void Draw(Step&& step);
    // Draws shape with the current pen and brush as lines and outlines.
    void DrawLines(PaintStep shape);
    WPen pen_;
    WBrush brush_;
    WPoint position_;
};

class WPrinterCanvas : public WCanvas {
public:
    static constexpr int UnitsPerInch = 300;

    // A canvas that prints into a PDF file with a page of the given size.
    static std::unique_ptr<WPrinterCanvas> ForPdf(const WString& path, double pageWidthMm,
                                                  double pageHeightMm);
    WPrinterCanvas(const WString& pdfPath, double pageWidthMm, double pageHeightMm);
    explicit WPrinterCanvas(std::unique_ptr<QPrinter> printer);
    ~WPrinterCanvas() override;

    bool StartDocument(const WString& title);
    bool StartPage();   // the first page starts with the document
    bool EndPage();     // the next drawing goes on a new page
    bool EndDocument();
    int PagesStarted() const { return pages_; }  // of the document, once
    // Before the document: the canvas itself prints each page copies times
    // into the one job, the document whole once after the other (collate) or
    // each page so many times before the next. For a printer that cannot
    // make copies itself.
    void SetCopies(int copies, bool collate);
    // Before the document: the sheets come last page first (with the copies
    // above, collated or not); nothing reaches the printer before the
    // document's end then, every page's steps are kept until it.
    void SetLastPageFirst(bool lastPageFirst);

    int Width() const override;   // page width in device units
    int Height() const override;  // page height in device units

protected:
    QPainter* Painter() override;
    QPaintDevice* MeasuringDevice() const override;
    QFont ToolkitFont() const override;
    QColor ToolkitColor(const WColor& color) const override;
    bool KeepsSteps() const override { return copies_ > 1 || lastPageFirst_; }
    void KeepStep(PaintStep step) override;
    bool DefersSteps() const override { return lastPageFirst_; }

private:
    static std::unique_ptr<QPrinter> PdfPrinter(const WString& path, double pageWidthMm, double pageHeightMm);
    // The painter in our units, whatever the printer's resolution.
    QPainter* ScaledPainter();
    // What the painter paints on: the PDF file's writer, else the printer.
    QPagedPaintDevice* Paper();
    bool NewSheet();
    // The open page is done: uncollated, its copies follow it at once.
    void FinishPage();
    void PrintKeptPagesAgain();
    void PrintKeptPagesLastFirst();
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PdfFileOutput> pdf_;  // for the document, when it goes into a PDF file
    std::unique_ptr<QPainter> painter_;
    bool pageOpen_ = false;
    int pages_ = 0;
    int copies_ = 1;
    bool collate_ = true;
    bool lastPageFirst_ = false;
    bool grey_ = false;  // a grey printout into a PDF file
    // The steps of the pages still to be printed: every page when collating
    // or last page first, else the open one.
    std::vector<std::vector<PaintStep>> keptPages_;
    bool sheetFailed_ = false;
};

class WForm;

// The print dialog; its result is a printer canvas for the chosen printer (a
// CUPS printer or a PDF file), which prints the copies asked in the order
// asked (the last page first when reversed). An empty title
// keeps the dialog's own. Every print dialog of the run opens on the printer
// chosen last in any of them, with the paper size and orientation chosen with
// it. The whole document is printed: the dialog offers no page range, current
// page or selection.
class WPrintDialog {
public:
    bool Run(WForm* owner, const WString& title);
    std::unique_ptr<WPrinterCanvas> TakeCanvas() { return std::move(canvas_); }

private:
    static std::unique_ptr<WPrinterCanvas> CanvasForChoice(std::unique_ptr<QPrinter> printer);
    std::unique_ptr<WPrinterCanvas> canvas_;
};
