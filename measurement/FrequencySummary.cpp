/*
 * Computes the summary texts and extreme frequencies that the report and the diagram show for a
 * frequency block. Both extreme searches share one scan that takes the comparison as a parameter.
 * The resistance text comes from a fixed table indexed by the code.
 */
#include "measurement/FrequencySummary.h"

#include <algorithm>
#include <array>
#include <functional>

#include "measurement/ResultBlocks.h"

namespace {

constexpr std::array<const char*, 7> ResistorTexts = {" - ",      "75 [Ohm]",  "100 [Ohm]", "120 [Ohm]",
                                                      "135 [Ohm]", "150 [Ohm]", "600 [Ohm]"};

template <class Better>
double FirstExtremeFrequency(const FrequencyBlock& block, Better better)
{
    const std::size_t n = HeldPointCount(block);
    // With no points, the start frequency is returned.
    if (n == 0) return block.start;
    double held = block.points[0];
    double frequency = block.start;
    // The strict comparison keeps the first of equal extremes: points 3, 1, 1 with start 10 and
    // step 5 give 15 for the minimum.
    for (std::size_t i = 1; i < n; ++i)
        if (better(block.points[i], held)) {
            held = block.points[i];
            frequency = block.start + static_cast<double>(i) * block.step;
        }
    return frequency;
}

}  // namespace

std::size_t HeldPointCount(const FrequencyBlock& block)
{
    // A count of zero or less gives 0, and a count above the stored points is cut to their number.
    return block.count > 0 ? std::min(static_cast<std::size_t>(block.count), block.points.size()) : 0;
}

WString KindSummaryLabel(MeasurementKind kind)
{
    switch (kind) {
    case Kind::InsertionLoss: return MaximumLabel;
    case Kind::LineNoise: return "Integrált zaj ";
    case Kind::FarEndCrosstalk:
    case Kind::NearEndCrosstalk:
    case Kind::ReturnLoss:
    case Kind::SignalToNoise:
    case Kind::SignalToNoiseAndCrosstalk: return MinimumLabel;
    case Kind::LineImpedance: return "Átlag érték ";
    default: return WString();
    }
}

double FirstMinimumFrequency(const FrequencyBlock& block)
{
    return FirstExtremeFrequency(block, std::less<double>());
}

double FirstMaximumFrequency(const FrequencyBlock& block)
{
    return FirstExtremeFrequency(block, std::greater<double>());
}

WString TerminatingResistanceText(std::uint16_t code)
{
    // Codes past the table's end fall back to the first entry, as code 0 does.
    return code < ResistorTexts.size() ? WString(ResistorTexts[code]) : WString(ResistorTexts[0]);
}
