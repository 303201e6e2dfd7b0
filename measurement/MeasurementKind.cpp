/*
 * Holds one table row for each kind number from 0 to 13, with its name and four yes/no columns,
 * and answers each query by looking up that row. Row gives null for any number outside the table,
 * and every query turns that into an empty name or false. A number read from a file therefore
 * never indexes past the table.
 */
#include "measurement/MeasurementKind.h"

#include <array>

namespace {

struct KindRow {
    const char* name;
    bool frequency;
    bool noiseBandwidth;
    bool terminatingResistance;
    bool invertedPlot;
};

// Rows are in kind-number order, so the index is the kind. The columns are frequency kind, noise
// bandwidth, terminating resistance and inverted plot.
constexpr std::array<KindRow, Kind::Count> Kinds = {{
    {"Lezáró ellenállás", false, false, false, false},
    {"Szigetelési ellenállás", false, false, false, false},
    {"Hurokellenállás", false, false, false, false},
    {"Beiktatási csillapítás", true, false, true, true},
    {"Vonali zaj", true, true, true, false},
    {"Távolvégi áthallás", true, false, true, true},
    {"Közelvégi áthallás", true, false, true, true},
    {"Reflexiós csillapítás", true, false, true, true},
    {"Vonali impedancia", true, false, true, false},
    {"Jel/zaj viszony", true, true, true, false},
    {"Jel/zaj + áthallás", true, true, true, false},
    {"TDR hibahely", false, false, true, false},
    {"XTDR hibahely", false, false, false, false},
    {"Vonali feszültség", false, false, false, false},
}};

const KindRow* Row(MeasurementKind kind)
{
    return kind < Kinds.size() ? &Kinds[kind] : nullptr;
}

// A yes/no column; false for a number outside the table.
bool Column(MeasurementKind kind, bool KindRow::*column)
{
    const KindRow* row = Row(kind);
    // The member pointer picks the column, so the four queries share one bounds check.
    return row && row->*column;
}

}  // namespace

WString KindName(MeasurementKind kind)
{
    const KindRow* row = Row(kind);
    return row ? WString(row->name) : WString();
}

WString UnitSuffix(MeasurementKind kind)
{
    // This is not table-driven: any number, including one outside 0 to 13, gets a suffix, " [dB]"
    // by default.
    switch (kind) {
    case Kind::Insulation: return " [MOhm]";
    case Kind::Loop:
    case Kind::LineImpedance: return " [Ohm]";
    case Kind::LineNoise: return " [dBm]";
    default: return " [dB]";
    }
}

bool KindIsFrequency(MeasurementKind kind)
{
    return Column(kind, &KindRow::frequency);
}

bool KindHasNoiseBandwidth(MeasurementKind kind)
{
    return Column(kind, &KindRow::noiseBandwidth);
}

bool KindUsesTerminatingResistance(MeasurementKind kind)
{
    return Column(kind, &KindRow::terminatingResistance);
}

bool KindIsInvertedPlot(MeasurementKind kind)
{
    return Column(kind, &KindRow::invertedPlot);
}

WString KindSummaryLabel(MeasurementKind kind)
{
    // Non-frequency kinds and out-of-range numbers return empty before the switch, so the default
    // case only sees kinds 5, 6, 7, 9 and 10.
    if (!KindIsFrequency(kind)) return WString();
    switch (kind) {
    case Kind::InsertionLoss: return "Maximum érték ";
    case Kind::LineNoise: return "Integrált zaj ";
    case Kind::LineImpedance: return "Átlag érték ";
    default: return "Minimum érték ";
    }
}
