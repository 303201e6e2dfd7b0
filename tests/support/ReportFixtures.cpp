/*
 * Decodes measurements from transfers and opens each one's Record report. The fixture registers
 * the record maker when built, and its destructor releases the measurement before clearing that
 * maker. Open takes ownership of the measurement, creates the report window "ID_Record" and
 * rebuilds the report. Report() reads the measurement's record pointer, so Open must come first.
 * RecordingCanvas logs each text it paints.
 */
#include "support/ReportFixtures.h"

#include <gtest/gtest.h>

#include "measurement/MeasurementView.h"

namespace {

constexpr double A4WidthMm = 210.0;
constexpr double A4HeightMm = 297.0;

}  // namespace

std::unique_ptr<Meres> DecodedMeasurement(const Bytes& transfer, const char* memo)
{
    auto m = std::make_unique<Meres>();
    m->raw = transfer;
    m->rawCount = static_cast<int>(transfer.size());
    // A failed decode only counts as a test failure; the measurement is still returned.
    EXPECT_TRUE(m->DecodeTransfer());
    m->memo = memo;
    return m;
}

ReportFixture::ReportFixture()
{
    RegisterRecordMaker();
}

ReportFixture::~ReportFixture()
{
    measurement_.reset();
    SetRecordMaker(nullptr);
}

Record& ReportFixture::Open(const Bytes& transfer, const char* memo)
{
    return Open(DecodedMeasurement(transfer, memo));
}

Record& ReportFixture::Open(std::unique_ptr<Meres> measurement)
{
    measurement_ = std::move(measurement);
    Record& record = Report();
    EXPECT_TRUE(record.Create("ID_Record"));
    record.RebuildReport();
    return record;
}

std::string FaultFindingHeaderText(const char* memo)
{
    return std::string("KDV-520 mérési jegyzőkönyv\n"
                       "\nA mérés típusa: Hibakeresés\tA mérés ideje: 1998.11.30. 09:45"
                       "\nA berendezés neve: -\tA mérést végző azonosítója: -"
                       "\nA mérés memória száma: 7"
                       "\n\nMegjegyzés: ") +
           memo + "\n";
}

// The page is A4, given in millimetres.
RecordingCanvas::RecordingCanvas(const WString& pdfPath) : WPrinterCanvas(pdfPath, A4WidthMm, A4HeightMm) {}

void RecordingCanvas::PaintText(const WRect& rect, const WString& text, bool lines)
{
    // Logs the count of pages started so far, the rectangle and the current font, then lets the
    // base canvas paint.
    drawn.push_back({PagesStarted(), rect, text, Font().Description()});
    WPrinterCanvas::PaintText(rect, text, lines);
}
