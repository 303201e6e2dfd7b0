// The measurement kinds shared by every part of the program: their numbers,
// names, unit suffixes and the table's yes/no columns.
#pragma once

#include <cstdint>

#include "platform/WString.h"

// A kind number 0 to 13; bit k of a 16-bit kind mask stands for kind k.
using MeasurementKind = unsigned;

namespace Kind {
enum : MeasurementKind {
    TerminatingResistance = 0,
    Insulation = 1,
    Loop = 2,
    InsertionLoss = 3,
    LineNoise = 4,
    FarEndCrosstalk = 5,
    NearEndCrosstalk = 6,
    ReturnLoss = 7,
    LineImpedance = 8,
    SignalToNoise = 9,
    SignalToNoiseAndCrosstalk = 10,
    Tdr = 11,
    Xtdr = 12,
    LineVoltage = 13,
};
constexpr MeasurementKind Last = LineVoltage;
constexpr MeasurementKind Count = Last + 1;
constexpr MeasurementKind FirstFrequency = InsertionLoss;
constexpr MeasurementKind LastFrequency = SignalToNoiseAndCrosstalk;
constexpr MeasurementKind FrequencyCount = LastFrequency - FirstFrequency + 1;
}  // namespace Kind

// Bit kind of a 16-bit mask; false for a number that has no bit there, so a
// kind read from a file is never used as a shift count unchecked.
inline bool KindBitSet(std::uint16_t mask, MeasurementKind kind)
{
    return kind < 16 && ((mask >> kind) & 1u) != 0;
}

// The kind's name; empty for a number above 13.
WString KindName(MeasurementKind kind);
// " [MOhm]" for 1, " [Ohm]" for 2 and 8, " [dBm]" for 4, " [dB]" otherwise.
WString UnitSuffix(MeasurementKind kind);

// The label of a frequency kind's summary value ("Maximum érték " for 3,
// "Integrált zaj " for 4, "Átlag érték " for 8, "Minimum érték " for the
// others); empty outside 3 to 10. The report and the diagram both show it.
WString KindSummaryLabel(MeasurementKind kind);

// The table's columns for a kind number; false outside 0 to 13.
bool KindIsFrequency(MeasurementKind kind);            // 3 to 10
bool KindHasNoiseBandwidth(MeasurementKind kind);      // 4, 9, 10
bool KindUsesTerminatingResistance(MeasurementKind kind);  // 3 to 11
bool KindIsInvertedPlot(MeasurementKind kind);         // 3, 5, 6, 7: value axis grows downwards
