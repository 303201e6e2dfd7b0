// The sections of the two fault-location kinds (TDR, XTDR) and of the line
// voltage. None of them shows a limit or a verdict.
#include <cstdlib>

#include "common/PrintText.h"
#include "measurement/Meres.h"
#include "platform/WRichText.h"
#include "report/Record.h"
#include "report/ReportValues.h"

namespace {

// Every piece of report text is appended with all its character-format fields set.
constexpr std::uint32_t AllFields = WCharFormatMask::All;
// Reflections are in tenths of a percent; entries are shown from 1 %.
constexpr int ShownReflection = 10;
// With r at least 10 in magnitude, the integer part carries the sign: r = -57 gives -57 / 10 = -5
// and |-57 % 10| = 7, shown as "-5.7 %".
constexpr int TenthsPerUnit = 10;
// The velocity is stored in ten-thousandths: 6700 is shown as "0.6700".
constexpr double VelocityUnits = 10000.0;
// The velocity and the resistor stand at 1.2 column units.
constexpr double FaultValueColumn = 1.2;

}  // namespace

// Each section writes twice in parallel: once to the printer through the Print* calls, once to the
// rich text through AppendReportText. The two must stay in step line for line.
void Record::WriteKindHeading(MeasurementKind kind)
{
    PrintLineAdvance(PrinterLabelFont);
    PrintNewLine(KindName(kind), 0, PrinterHeadingFont);
    PrintLineAdvance(PrinterLabelFont);
    AppendReportText("\n", state->valueFont, AllFields);
    AppendReportText("\n\n" + KindName(kind) + "\n", state->headingFont, AllFields);
}

bool Record::WriteTdrSection()
{
    return WriteFaultLocationSection(Kind::Tdr);
}

bool Record::WriteXtdrSection()
{
    return WriteFaultLocationSection(Kind::Xtdr);
}

bool Record::WriteFaultLocationSection(MeasurementKind kind)
{
    // The block for the kind is dereferenced unchecked, so the caller must only ask for a kind the
    // measurement holds.
    const TdrBlock& block = kind == Kind::Tdr ? *measurement->tdr : *measurement->xtdr;
    WriteKindHeading(kind);

    std::size_t shown = 0;
    // The list ends at the first entry under 1 % or after FaultPoints entries. Reflections 150,
    // -57, 4, 200 show two lines; the 200 after the small one is never reached.
    while (shown < TdrBlock::FaultPoints && std::abs(block.reflection[shown]) >= ShownReflection) {
        const int r = block.reflection[shown];
        const WString distance = WString::Format("%u m", static_cast<unsigned>(block.distance[shown]));
        const WString reflection =
            WString::Format("%d.%d %%", r / TenthsPerUnit, std::abs(r % TenthsPerUnit));
        AppendReportText("\t", state->valueFont, AllFields);
        AppendReportText(distance + "\t", state->valueFont, AllFields);
        AppendReportText(reflection + "\n", state->valueFont, AllFields);
        // On paper, distance and reflection go to columns 1 and 2; on screen the tabs separate
        // them.
        PrintSameLine(distance, 1, PrinterValueFont);
        PrintSameLine(reflection, 2, PrinterValueFont);
        PrintLineAdvance(PrinterLabelFont);
        ++shown;
    }
    // Reached when even the first entry is under 1 %.
    if (shown == 0) {
        const WString none = "Nem volt 1% feletti hibahely.";
        AppendReportText(none, state->valueFont, AllFields);
        PrintSameLine(none, 1, PrinterValueFont);
    }
    PrintLineAdvance(PrinterLabelFont);
    AppendReportText("\n", state->valueFont, AllFields);

    const WString velocity = WString::Format("%.4f ", block.velocity / VelocityUnits);
    AppendReportText("Relatív terjedési sebesség: ", state->labelFont, AllFields);
    AppendReportText(velocity, state->valueFont, AllFields);
    PrintSameLine("Relatív terjedési sebesség: ", 0, PrinterLabelFont);
    // The velocity and resistor values share one paper column so that they line up under each
    // other.
    PrintSameLine(velocity, FaultValueColumn, PrinterValueFont);
    PrintLineAdvance(PrinterLabelFont);
    AppendReportText("\n", state->labelFont, AllFields);

    const WString resistor = TerminatingResistanceText(measurement->header->terminatingResistance);
    AppendReportText("Lezáró ellenállás : ", state->labelFont, AllFields);
    AppendReportText(resistor, state->valueFont, AllFields);
    AppendReportText("\n", state->labelFont, AllFields);
    PrintSameLine("Lezáró ellenállás : ", 0, PrinterLabelFont);
    PrintSameLine(resistor, FaultValueColumn, PrinterValueFont);
    PrintLineAdvance(PrinterLabelFont);
    return true;
}

bool Record::WriteLineVoltageSection()
{
    // Not const, because the lambda below writes the divisor back into the block.
    LineVoltageBlock& block = *measurement->lineVoltage;
    WriteKindHeading(Kind::LineVoltage);

    // The divisor follows the AC word's range code; it is set each time
    // before it divides.
    const auto volts = [&block](double value) {
        // Both the DC and the AC value are divided by the divisor for the AC word's range, and
        // each call leaves that divisor stored in the block.
        block.divisor = LineVoltageDivisor(block.ac);
        return value / block.divisor;
    };
    // Writes one name–value row: tab-separated on screen, columns 1 and 2 on paper, then a paper
    // line advance.
    const auto line = [this](const char* name, const WString& value) {
        AppendReportText("\t", state->valueFont, AllFields);
        AppendReportText(WString(name) + "\t" + value, state->valueFont, AllFields);
        AppendReportText("\n", state->valueFont, AllFields);
        PrintSameLine(name, 1, PrinterValueFont);
        PrintSameLine(value, 2, PrinterValueFont);
        PrintLineAdvance(PrinterLabelFont);
    };
    line("DC fesz: ", WString::Format("%.3f V", volts(block.dc)));
    line("AC fesz: ", WString::Format("%.3f Vpp", volts(LineVoltageAcValue(block.ac))));
    line("Freq.: ", WString::Format("%d Hz", block.frequency));
    PrintLineAdvance(PrinterLabelFont);
    AppendReportText("\n", state->valueFont, AllFields);
    return true;
}
