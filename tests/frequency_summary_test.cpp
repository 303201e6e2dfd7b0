// What the report and the diagram say of a frequency block: the summary
// labels by kind, the frequencies of the first extremes, the resistor texts.
#include <gtest/gtest.h>

#include "measurement/FrequencySummary.h"
#include "measurement/ResultBlocks.h"

namespace {

FrequencyBlock Block(double start, double step, std::vector<double> points)
{
    FrequencyBlock block;
    block.start = start;
    block.step = step;
    block.count = static_cast<std::int16_t>(points.size());
    block.points = std::move(points);
    return block;
}

TEST(FrequencySummary, SummaryLabelsByKind)
{
    const std::pair<MeasurementKind, const char*> cases[] = {
        {3, "Maximum érték "}, {4, "Integrált zaj "}, {5, "Minimum érték "}, {6, "Minimum érték "},
        {7, "Minimum érték "}, {8, "Átlag érték "},   {9, "Minimum érték "}, {10, "Minimum érték "},
        {2, ""},               {11, ""},              {14, ""},
    };
    for (const auto& [kind, label] : cases) EXPECT_EQ(KindSummaryLabel(kind), label) << kind;
}

TEST(FrequencySummary, FirstExtremesKeepTheLowestFrequencyAndTheFraction)
{
    const struct {
        FrequencyBlock block;
        double minimum, maximum;
    } cases[] = {
        {Block(0.3, 0.1, {1, 2, 5, 3}), 0.3, 0.5},        // the maximum at point 2: 0.5 kHz
        {Block(10, 1, {4, 2, 2, 7, 7}), 11, 13},          // equal extremes: the first one
        {Block(2, 10, {5}), 2, 2},
        {Block(2, 10, {}), 2, 2},                         // no points: the start
        {Block(1, 1, {-3, -5, -5.5, -1}), 3, 4},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(FirstMinimumFrequency(c.block), c.minimum);
        EXPECT_DOUBLE_EQ(FirstMaximumFrequency(c.block), c.maximum);
    }
    // A count beyond the points held reads only those held.
    FrequencyBlock overcounted = Block(0, 1, {3, 1});
    overcounted.count = 400;
    EXPECT_EQ(HeldPointCount(overcounted), 2u);
    EXPECT_DOUBLE_EQ(FirstMinimumFrequency(overcounted), 1);
    overcounted.count = -4;
    EXPECT_EQ(HeldPointCount(overcounted), 0u);
}

TEST(FrequencySummary, TerminatingResistanceTexts)
{
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0, " - "},       {1, "75 [Ohm]"},  {2, "100 [Ohm]"}, {3, "120 [Ohm]"}, {4, "135 [Ohm]"},
        {5, "150 [Ohm]"}, {6, "600 [Ohm]"}, {7, " - "},       {65535, " - "},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(TerminatingResistanceText(code), text) << code;
}

}  // namespace
