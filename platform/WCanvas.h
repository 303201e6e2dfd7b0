// Drawing surfaces. The printer canvas's page is the whole sheet, in 300 device
// units per inch whatever the printer's own resolution; a font description of
// size s gives a font s x 96/72 device units high there.
#pragma once

#include <memory>

#include "platform/WFont.h"
#include "platform/WString.h"

class QPainter;
class QPrinter;

struct WRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const WRect&, const WRect&) = default;
};

struct WSize {
    int cx = 0, cy = 0;
};

class WCanvas {
public:
    virtual ~WCanvas();
    void SetFont(const WFont& font) { font_ = font; }
    const WFont& Font() const { return font_; }
    virtual WSize TextExtent(const WString& text) = 0;
    // One line, '&' drawn as it is.
    virtual void DrawText(const WRect& rect, const WString& text) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

protected:
    WFont font_;
};

class WPrinterCanvas : public WCanvas {
public:
    static constexpr int UnitsPerInch = 300;

    // A canvas that prints into a PDF file with a page of the given size.
    static std::unique_ptr<WPrinterCanvas> ForPdf(const WString& path, double pageWidthMm,
                                                  double pageHeightMm);
    explicit WPrinterCanvas(std::unique_ptr<QPrinter> printer);
    ~WPrinterCanvas() override;

    bool StartDocument(const WString& title);
    bool StartPage();   // the first page starts with the document
    bool EndPage();     // the next drawing goes on a new page
    bool EndDocument();
    bool IsPrinting() const { return painter_ != nullptr; }
    int PagesStarted() const { return pages_; }

    WSize TextExtent(const WString& text) override;
    void DrawText(const WRect& rect, const WString& text) override;
    int Width() const override;   // page width in device units
    int Height() const override;  // page height in device units

private:
    void ApplyFont();  // with the painter's scale to our units
    int FontPixelHeight() const;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    bool pageOpen_ = false;
    int pages_ = 0;
};

class WForm;

// The print dialog; its result is a printer canvas for the chosen printer (a
// CUPS printer or a PDF file). An empty title keeps the dialog's own.
class WPrintDialog {
public:
    bool Run(WForm* owner, const WString& title);
    std::unique_ptr<WPrinterCanvas> TakeCanvas() { return std::move(canvas_); }

private:
    std::unique_ptr<WPrinterCanvas> canvas_;
};
