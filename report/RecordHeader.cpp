// The header, the body's order and tab stops, the two resistance sections and
// the verdict line of a kind.
#include "common/PrintText.h"
#include "measurement/Meres.h"
#include "platform/WRichText.h"
#include "report/Record.h"
#include "report/ReportValues.h"

namespace {

constexpr std::uint32_t AllFields = WCharFormatMask::All;
const std::vector<int> HeaderTabStops = {4400};
// The header's single stop matches the body's second stop.
const std::vector<int> BodyTabStops = {2200, 4400, 6600};
constexpr const char* Passed = "JÓ";
constexpr const char* Failed = "ROSSZ";

const char* VerdictWord(bool passed)
{
    return passed ? Passed : Failed;
}

// A zero limit is shown as "-"; 500 is shown as "500".
WString LimitText(std::int32_t limit)
{
    return limit == 0 ? WString("-") : WString::Format("%d", limit);
}

}  // namespace

// Requires measurement and its header. Each field goes to the screen first, then to paper: the
// label in column 0 or 2, and the value run on after it.
bool Record::WriteRecordHeader()
{
    const MeasurementHeader& header = *measurement->header;
    const bool qualification = header.qualification != 0;

    const WString title = "KDV-520 mérési jegyzőkönyv";
    AppendReportText(title + "\n", state->titleFont, AllFields);
    // Placed at the area's corner rather than relative to the print position, which still holds
    // the area set for the job.
    PrintAt(title, state->printableArea.left, state->printableArea.top, PrinterTitleFont);
    PrintLineAdvance(PrinterTitleFont);

    const WString mode = qualification ? "Minősítés" : "Hibakeresés";
    AppendReportText("\nA mérés típusa: ", state->labelFont, AllFields);
    AppendReportText(mode, state->valueFont, AllFields);
    PrintNewLine("A mérés típusa: ", 0, PrinterLabelFont);
    PrintRunOn(mode, PrinterValueFont);

    const WString date = measurement->MeasurementDateText();
    AppendReportText("\tA mérés ideje: ", state->labelFont, AllFields);
    AppendReportText(date, state->valueFont, AllFields);
    PrintSameLine("A mérés ideje: ", 2, PrinterLabelFont);
    PrintRunOn(date, PrinterValueFont);

    const WString device = qualification ? measurement->MeasurementNameText() : WString("-");
    AppendReportText("\nA berendezés neve: ", state->labelFont, AllFields);
    AppendReportText(device, state->valueFont, AllFields);
    PrintNewLine("A berendezés neve: ", 0, PrinterLabelFont);
    PrintRunOn(device, PrinterValueFont);

    // The identifier is unsigned: its high word times 100000 passes 2^31.
    const WString operatorText = header.operatorId == 0 ? WString("-") : WString::Format("%u", header.operatorId);
    AppendReportText("\tA mérést végző azonosítója: ", state->labelFont, AllFields);
    AppendReportText(operatorText, state->valueFont, AllFields);
    PrintSameLine("A mérést végző azonosítója: ", 2, PrinterLabelFont);
    PrintRunOn(operatorText, PrinterValueFont);

    const WString memory = WString::Format("%u", static_cast<unsigned>(header.memoryNumber));
    AppendReportText("\nA mérés memória száma: ", state->labelFont, AllFields);
    AppendReportText(memory, state->valueFont, AllFields);
    PrintNewLine("A mérés memória száma: ", 0, PrinterLabelFont);
    PrintRunOn(memory, PrinterValueFont);
    PrintLineAdvance(PrinterLabelFont);

    // The overall verdict appears only in qualification mode. On paper, an extra line advance
    // separates it.
    if (qualification) {
        const WString verdict = VerdictWord(measurement->AllKindsPassed());
        AppendReportText("\nA mérés összesített eredménye: ", state->labelFont, AllFields);
        AppendReportText(verdict, state->headingFont, AllFields);
        PrintLineAdvance(PrinterLabelFont);
        PrintNewLine("A mérés összesített eredménye: ", 0, PrinterLabelFont);
        PrintRunOn(verdict, PrinterHeadingFont);
    }

    AppendReportText("\n\nMegjegyzés: ", state->labelFont, AllFields);
    // Screen and paper get the memo through different formatters.
    AppendReportText(ScreenMemoText(measurement->memo), state->valueFont, AllFields);
    AppendReportText("\n", state->valueFont, AllFields);
    PrintNewLine("Megjegyzés: ", 0, PrinterLabelFont);
    PrintRunOn(PaperMemoText(measurement->memo), PrinterValueFont);
    PrintLineAdvance(PrinterLabelFont);

    rtb->SetParagraphTabStops(0, rtb->TextLength(), HeaderTabStops);
    // Recorded in characters after the whole header, before any body text. The spreadsheet
    // conversion leaves this prefix as it is.
    state->headerLength = PlainCopyLength();
    return true;
}

bool Record::WriteRecordBody()
{
    // Marks where the body starts, so the body's tab stops leave the header's alone.
    const int start = rtb->TextLength();
    if (measurement->insulation) WriteInsulationSection();
    if (measurement->loop) WriteLoopSection();
    // Blocks are indexed from the first frequency kind. Only the present ones are written, in kind
    // order.
    for (MeasurementKind kind = Kind::FirstFrequency; kind <= Kind::LastFrequency; ++kind)
        if (measurement->frequencyBlocks[kind - Kind::FirstFrequency]) WriteFrequencySection(kind);
    if (measurement->tdr) WriteTdrSection();
    if (measurement->xtdr) WriteXtdrSection();
    if (measurement->lineVoltage) WriteLineVoltageSection();
    rtb->SetParagraphTabStops(start, rtb->TextLength(), BodyTabStops);
    // Runs once the body is complete, and moves the plain copy into the hidden box.
    ConvertToSpreadsheetText();
    return true;
}

bool Record::WriteInsulationSection()
{
    const InsulationBlock& b = *measurement->insulation;
    return WriteResistanceSection(Kind::Insulation, {"Ri a-b ", "Ri a-e ", "Ri b-e "}, {b.riAB, b.riAE, b.riBE});
}

bool Record::WriteLoopSection()
{
    const LoopBlock& b = *measurement->loop;
    return WriteResistanceSection(Kind::Loop, {"R a+b ", "R a ", "R b "}, {b.rAB, b.rA, b.rB});
}

// Writes a heading, a row of three column headings plus the limit heading, a row of three values
// plus the limit, then the verdict. On screen the cells are tab-separated; on paper they sit at
// columns 0 to 3.
bool Record::WriteResistanceSection(MeasurementKind kind, const char* const (&labels)[3],
                                    const std::uint16_t (&codes)[3])
{
    constexpr int Columns = 3;
    // Leaves a blank line on paper before the section.
    PrintLineAdvance(PrinterLabelFont);
    AppendReportText("\n\n" + KindName(kind) + "\n", state->headingFont, AllFields);
    PrintNewLine(KindName(kind), 0, PrinterHeadingFont);

    CodedResistance values[Columns];
    // Each code is decoded once, giving both the unit for its heading and the value text.
    for (int c = 0; c < Columns; ++c) values[c] = DecodeResistance(codes[c]);

    for (int c = 0; c < Columns; ++c) {
        const WString heading = labels[c] + values[c].unit;
        AppendReportText(heading + "\t", state->valueFont, AllFields);
        // The first cell starts a new paper line; cell 1 goes at column 1 on the same line.
        if (c == 0) PrintNewLine(heading, 0, PrinterValueFont);
        else PrintSameLine(heading, c, PrinterValueFont);
    }
    const WString limitHeading = "Határérték " + UnitSuffix(kind);
    AppendReportText(limitHeading + "\n", state->valueFont, AllFields);
    PrintSameLine(limitHeading, Columns, PrinterValueFont);

    for (int c = 0; c < Columns; ++c) {
        AppendReportText(values[c].value + "\t", state->valueFont, AllFields);
        if (c == 0) PrintNewLine(values[c].value, 0, PrinterValueFont);
        else PrintSameLine(values[c].value, c, PrinterValueFont);
    }
    const WString limit = LimitText(measurement->KindLimit(kind));
    AppendReportText(limit + "\n", state->valueFont, AllFields);
    PrintSameLine(limit, Columns, PrinterValueFont);

    return WriteKindVerdict(kind);
}

bool Record::WriteKindVerdict(MeasurementKind kind)
{
    // Outside qualification mode nothing is written, and the result is still true.
    if (measurement->header->qualification == 0) return true;
    const WString verdict = VerdictWord(measurement->KindPassed(kind));
    AppendReportText("A mérés eredménye: ", state->labelFont, AllFields);
    AppendReportText(verdict + "\n", state->headingFont, AllFields);
    PrintNewLine("A mérés eredménye: ", 0, PrinterLabelFont);
    PrintRunOn(verdict, PrinterHeadingFont);
    return true;
}
