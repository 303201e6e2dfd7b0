// Measurements for the report tests, decoded from transfers built from
// readable fields, each with its Record; and a printer canvas that keeps what
// was drawn where.
#pragma once

#include <memory>
#include <vector>

#include "measurement/Meres.h"
#include "platform/WCanvas.h"
#include "report/Record.h"
#include "support/MeasurementFakes.h"

// A measurement decoded from transfer, with its memo; its report object is a
// Record (the maker is registered by the fixture below).
std::unique_ptr<Meres> DecodedMeasurement(const Bytes& transfer, const char* memo = "Kábel 3");

// The report of a measurement in its own window (no owner).
class ReportFixture {
public:
    ReportFixture();
    ~ReportFixture();
    // Decodes transfer, opens its report window and builds the report.
    Record& Open(const Bytes& transfer, const char* memo = "Kábel 3");
    Record& Open(std::unique_ptr<Meres> measurement);
    Meres& Measurement() { return *measurement_; }
    Record& Report() { return *static_cast<Record*>(measurement_->record); }

private:
    std::unique_ptr<Meres> measurement_;
};

// The header text on screen of a fault-finding measurement as FaultFindingHeader makes it.
std::string FaultFindingHeaderText(const char* memo = "Kábel 3");

// A printer canvas into a PDF file that keeps every text drawn, with its page.
class RecordingCanvas : public WPrinterCanvas {
public:
    struct Drawn {
        int page;
        WRect rect;
        WString text;
        WFontDescription font;
    };
    explicit RecordingCanvas(const WString& pdfPath);
    std::vector<Drawn> drawn;

protected:
    void PaintText(const WRect& rect, const WString& text, bool lines) override;
};
