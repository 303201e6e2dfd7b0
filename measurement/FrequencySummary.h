// What the report and the diagram both say about a frequency block: the label
// of its summary value, the frequencies of its first extreme points, and the
// text of the terminating resistance the measurement used.
#pragma once

#include <cstddef>
#include <cstdint>

#include "measurement/MeasurementKind.h"
#include "platform/WString.h"

struct FrequencyBlock;

// "Maximum érték " (kind 3), "Integrált zaj " (4), "Minimum érték " (5, 6, 7,
// 9, 10), "Átlag érték " (8); empty for any other number.
WString KindSummaryLabel(MeasurementKind kind);
constexpr const char* MinimumLabel = "Minimum érték ";
constexpr const char* MaximumLabel = "Maximum érték ";

// The points the block really holds: its count, never more than it stores.
std::size_t HeldPointCount(const FrequencyBlock& block);

// The frequency (kHz) of the first point strictly below (above) all before
// it, so equal extremes keep the lowest frequency; the start frequency when
// the block has no points.
double FirstMinimumFrequency(const FrequencyBlock& block);
double FirstMaximumFrequency(const FrequencyBlock& block);

// 1 "75 [Ohm]", 2 "100 [Ohm]", 3 "120 [Ohm]", 4 "135 [Ohm]", 5 "150 [Ohm]",
// 6 "600 [Ohm]"; " - " for 0 and every other code.
WString TerminatingResistanceText(std::uint16_t code);
