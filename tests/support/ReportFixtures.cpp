#include "support/ReportFixtures.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "measurement/MeasurementView.h"

namespace {

constexpr double A4WidthMm = 210.0;
constexpr double A4HeightMm = 297.0;

}  // namespace

TransferHeader FaultFindingHeader(MeasurementKind kind)
{
    TransferHeader h;
    h.kinds = static_cast<std::uint16_t>(kind);
    return h;
}

TransferHeader QualificationHeader(std::uint16_t kinds, std::uint16_t failedKinds)
{
    TransferHeader h;
    h.qualification = 1;
    h.deviceName = "ELOFIZETO \xC1G 1";  // "ELOFIZETO ÁG 1"
    h.operatorHigh = 1;
    h.operatorLow = 23456;
    h.kinds = kinds;
    h.failedKinds = failedKinds;
    return h;
}

Bytes LargestTransfer()
{
    TransferBuilder b(QualificationHeader(0x1FFE));
    b.Insulation(100, 0x8000 + 1234, 0x4000 + 56, 789);
    b.Loop(1500, 0xA70F, 0x8000, 12);
    // Coarse steps of 10 kHz: 298 points from 0.3 kHz, 301 for the last kind.
    for (MeasurementKind kind = Kind::FirstFrequency; kind <= Kind::LastFrequency; ++kind) {
        const std::uint16_t end = kind == Kind::LastFrequency ? 30003 : 29703;
        b.FrequencyRange(350, 3, end, 155, static_cast<std::int16_t>(-100 + 7 * static_cast<int>(kind)));
    }
    b.Tdr(6543, {100, 40000, 300, 400, 500, 600, 700, 800, 900, 1000}, {25, -12, 10, -10, 30, 40, 50, 60, 70, 80});
    b.Tdr(7000, {50, 60, 70, 80, 90, 100, 110, 120, 130, 140}, {5, 30, 0, 0, 0, 0, 0, 0, 0, 0});
    return b.Build();
}

std::unique_ptr<Meres> DecodedMeasurement(const Bytes& transfer, const char* memo)
{
    auto m = std::make_unique<Meres>();
    m->raw = transfer;
    m->rawCount = static_cast<int>(transfer.size());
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

RecordingCanvas::RecordingCanvas(const WString& pdfPath)
    : WPrinterCanvas([&] {
          auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
          printer->setOutputFormat(QPrinter::PdfFormat);
          printer->setOutputFileName(QString::fromStdString(pdfPath.Std()));
          printer->setPageLayout(QPageLayout(QPageSize(QSizeF(A4WidthMm, A4HeightMm), QPageSize::Millimeter),
                                             QPageLayout::Portrait, QMarginsF()));
          return printer;
      }())
{
}

void RecordingCanvas::DrawText(const WRect& rect, const WString& text)
{
    drawn.push_back({PagesStarted(), rect, text, Font().Description()});
    WPrinterCanvas::DrawText(rect, text);
}
