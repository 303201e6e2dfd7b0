// The section of a frequency-dependent kind (3 to 10): heading, the column
// headings and values (range, summary, the kind's third column, limit), the
// noise bandwidth, the terminating resistor, the verdict and the table of
// every point in five columns.
#include <algorithm>

#include "common/PrintText.h"
#include "measurement/Meres.h"
#include "platform/WRichText.h"
#include "report/Record.h"
#include "report/ReportValues.h"

namespace {

// Every piece of report text is appended with all its character-format fields set.
constexpr std::uint32_t AllFields = WCharFormatMask::All;
constexpr const char* FrequencyHeading = "Frekvencia [kHz]";
// Also the divisor that gives the table's row count.
constexpr int TableColumns = 5;
// On paper the five columns stand 0.8 column units apart.
constexpr double PaperTableColumnWidth = 0.8;

}  // namespace

// unit is set for every kind, but label only for frequency kinds. The result is null for any other
// kind or when there is no measurement, and it may be null when the kind's block is absent. A
// non-null m is read in place of the record's own measurement.
FrequencyBlock* Record::GetKindSummary(MeasurementKind kind, WString& label, WString& unit, const Meres* m) const
{
    unit = UnitSuffix(kind);
    if (!KindIsFrequency(kind)) return nullptr;
    label = KindSummaryLabel(kind);
    const Meres* of = m ? m : measurement;
    return of ? of->frequencyBlocks[kind - Kind::FirstFrequency].get() : nullptr;
}

bool Record::WriteFrequencySection(MeasurementKind kind)
{
    AppendReportText("\n\n" + KindName(kind) + "\n", state->headingFont, AllFields);
    PrintLineAdvance(PrinterLabelFont);
    PrintNewLine(KindName(kind), 0, PrinterHeadingFont);

    WString label;
    WString unit;
    const FrequencyBlock* block = GetKindSummary(kind, label, unit, nullptr);
    // With no block, only the heading is written, and the section still counts as written.
    if (!block) return true;
    // The decoder lets a block without points through; nothing below reads
    // past the points there are.
    const int count = std::clamp<int>(block->count, 0, static_cast<int>(block->points.size()));
    double smallest = 0;
    double largest = 0;
    if (count > 0) {
        // Only the first count points are searched, so points past the count cannot become the
        // extremes.
        const auto [low, high] = std::minmax_element(block->points.begin(), std::next(block->points.begin(), count));
        smallest = *low;
        largest = *high;
    }

    WString thirdHeading;
    WString thirdValue;
    // Line impedance shows the min–max range as its third column. Kinds whose summary label is the
    // minimum or maximum show that extreme's first frequency. Any other kind leaves both third
    // strings empty, and that column stays blank.
    if (kind == Kind::LineImpedance) {
        thirdHeading = "Min.-Max. érték " + unit;
        thirdValue = count > 0 ? WString::Format("%.1f - %.1f", smallest, largest) : WString("-");
    } else if (label == MinimumLabel || label == MaximumLabel) {
        thirdHeading = FrequencyHeading;
        const double frequency =
            label == MaximumLabel ? FirstMaximumFrequency(*block) : FirstMinimumFrequency(*block);
        thirdValue = count > 0 ? WString::Format("%.1f [kHz]", frequency) : WString("-");
    }

    // The four columns of a line on screen; the third may be empty.
    const auto appendLine = [this](const WString& first, const WString& second, const WString& third,
                                   const WString& fourth) {
        AppendReportText(first + "\t", state->valueFont, AllFields);
        AppendReportText(second + "\t", state->valueFont, AllFields);
        AppendReportText(third, state->valueFont, AllFields);
        AppendReportText("\t", state->valueFont, AllFields);
        AppendReportText(fourth, state->valueFont, AllFields);
        AppendReportText("\n", state->valueFont, AllFields);
    };
    appendLine(FrequencyHeading, label + unit, thirdHeading, "Határérték " + unit);
    PrintNewLine(FrequencyHeading, 0, PrinterValueFont);
    if (!thirdHeading.IsEmpty()) PrintSameLine(thirdHeading, 2, PrinterValueFont);
    PrintSameLine(label + unit, 1, PrinterValueFont);
    PrintSameLine("Határérték " + unit, 3, PrinterValueFont);

    const WString range = WString::Format("%.1f - %.1f", block->start, block->end);
    const WString summary = WString::Format("%.1f", block->summary);
    const std::int32_t kindLimit = measurement->KindLimit(kind);
    // A limit of 0 is shown as "-".
    const WString limit = kindLimit == 0 ? WString("-") : WString::Format("%.1f", static_cast<double>(kindLimit));
    appendLine(range, summary, thirdValue, limit);
    PrintNewLine(range, 0, PrinterValueFont);
    PrintSameLine(summary, 1, PrinterValueFont);
    if (!thirdValue.IsEmpty()) PrintSameLine(thirdValue, 2, PrinterValueFont);
    PrintSameLine(limit, 3, PrinterValueFont);
    PrintLineAdvance(PrinterLabelFont);

    if (measurement->HasNoiseBandwidth(kind)) {
        // The block's step is what is shown as the noise bandwidth.
        const WString bandwidth = WString::Format("%.1f", block->step) + " [kHz]";
        AppendReportText("Zaj sávszélesség : ", state->labelFont, AllFields);
        AppendReportText(bandwidth, state->valueFont, AllFields);
        AppendReportText("\n", state->valueFont, AllFields);
        PrintSameLine("Zaj sávszélesség : ", 0, PrinterLabelFont);
        PrintSameLine(bandwidth, 1, PrinterValueFont);
        PrintLineAdvance(PrinterLabelFont);
    }

    if (measurement->UsesTerminatingResistance(kind)) {
        const WString resistor = TerminatingResistanceText(measurement->header->terminatingResistance);
        AppendReportText("Lezáró ellenállás : ", state->labelFont, AllFields);
        AppendReportText(resistor, state->valueFont, AllFields);
        AppendReportText("\n", state->labelFont, AllFields);
        PrintSameLine("Lezáró ellenállás : ", 0, PrinterLabelFont);
        PrintSameLine(resistor, 1, PrinterValueFont);
    }

    WriteKindVerdict(kind);

    // The table is shown only when the extremes differ once formatted: 12.34 and 12.31 both give
    // "12.3", so that data counts as flat and no table is shown.
    if (count > 0 && WString::Format("%.1f", largest) != WString::Format("%.1f", smallest))
        WriteValueTable(*block, count, smallest, largest);
    return true;
}

void Record::WriteValueTable(const FrequencyBlock& block, int count, double smallest, double largest)
{
    AppendReportText("\n", state->labelFont, AllFields);
    AppendReportText("Értékek : ", state->headingFont, AllFields);
    AppendReportText("\n", state->labelFont, AllFields);
    PrintLineAdvance(PrinterLabelFont);
    PrintSameLine("Értékek : ", 0, PrinterHeadingFont);
    PrintLineAdvance(PrinterLabelFont);

    // Filled column by column: row r of column c holds point c * rows + r.
    const int rows = count / TableColumns + (count % TableColumns != 0 ? 1 : 0);
    double frequency[TableColumns];
    // Each column starts at the frequency of its first point, start + c·rows·step. Each row then
    // adds one step.
    for (int c = 0; c < TableColumns; ++c) frequency[c] = block.start + static_cast<double>(c * rows) * block.step;
    // On paper, column c stands at left + 0.8·c·q.
    const int q = ColumnUnit();
    for (int r = 0; r < rows; ++r) {
        // One piece per row: every cell is in the value font.
        WString line;
        for (int c = 0; c < TableColumns; ++c) {
            const int i = c * rows + r;
            // Cells past the last point are skipped, so the last rows may end early.
            if (i >= count) continue;
            const double value = block.points[static_cast<std::size_t>(i)];
            // The first cell has no leading spaces; each later cell is preceded by eight spaces.
            line += WString::Format(c == 0 ? "%.1f   %.1f" : "        %.1f   %.1f", frequency[c], value);
            // The extremes are marked on paper in the label font. Exact comparison is enough here,
            // because smallest and largest were taken from these same points.
            const bool extreme = value == smallest || value == largest;
            PrintSameLineAtX(WString::Format("%.1f  %.1f", frequency[c], value),
                             static_cast<int>(state->printableArea.left + PaperTableColumnWidth * c * q),
                             extreme ? PrinterLabelFont : PrinterValueFont);
        }
        AppendReportText(line + "\n", state->valueFont, AllFields);
        PrintLineAdvance(PrinterValueFont);
        for (double& f : frequency) f += block.step;
    }
}
