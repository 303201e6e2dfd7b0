// Drawing surfaces: a window's paint canvas, a memory canvas drawing into a
// bitmap (WBitmap.h) and the printer canvas share one set of drawing calls.
// Coordinates are the canvas's pixels, x to the right and y downwards; lines
// and fills are not antialiased, texts are.
//
// The printer canvas's page is the whole sheet, in 300 device units per inch
// whatever the printer's own resolution; a font description of size s gives a
// font s x 96/72 device units high there.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/WDrawingTools.h"
#include "platform/WFont.h"
#include "platform/WString.h"

class QFont;
class QImage;
class QPainter;
class QPaintDevice;
class QPrinter;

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
    // What texts are measured against; null for the screen's defaults.
    virtual QPaintDevice* MeasuringDevice() const = 0;
    // The current font as a toolkit font sized for this canvas.
    virtual QFont ToolkitFont() const;
    // The pixels a memory canvas holds, for copying; null when none.
    virtual const QImage* Pixels() const { return nullptr; }
    // Draws a text in the current font from the rectangle's top left, as one
    // line or as lines; every text of DrawText and DrawTextLines comes here.
    virtual void PaintText(const WRect& rect, const WString& text, bool lines);

    WFont font_;

private:
    template <typename Step>
    void Draw(Step&& step);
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

    int Width() const override;   // page width in device units
    int Height() const override;  // page height in device units

protected:
    QPainter* Painter() override;
    QPaintDevice* MeasuringDevice() const override;
    QFont ToolkitFont() const override;
    bool KeepsSteps() const override { return copies_ > 1; }
    void KeepStep(PaintStep step) override;

private:
    static std::unique_ptr<QPrinter> PdfPrinter(const WString& path, double pageWidthMm, double pageHeightMm);
    // The painter in our units, whatever the printer's resolution.
    QPainter* ScaledPainter();
    // The open page is done: uncollated, its copies follow it at once.
    void FinishPage();
    void PrintKeptPagesAgain();
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    bool pageOpen_ = false;
    int pages_ = 0;
    int copies_ = 1;
    bool collate_ = true;
    // The steps of the pages still to be printed again: every page when
    // collating, else the open one.
    std::vector<std::vector<PaintStep>> keptPages_;
    bool copyFailed_ = false;
};

class WForm;

// The print dialog; its result is a printer canvas for the chosen printer (a
// CUPS printer or a PDF file), which prints the copies asked. An empty title
// keeps the dialog's own. Every print dialog of the run opens on the printer
// chosen last in any of them, with the paper size and orientation chosen with
// it. The whole document is printed: the dialog offers no page range, current
// page or selection.
class WPrintDialog {
public:
    bool Run(WForm* owner, const WString& title);
    std::unique_ptr<WPrinterCanvas> TakeCanvas() { return std::move(canvas_); }

private:
    static std::unique_ptr<WPrinterCanvas> CanvasMakingCopies(std::unique_ptr<QPrinter> printer);
    std::unique_ptr<WPrinterCanvas> canvas_;
};
