// Truncation toward zero of a computed coordinate or count, kept within the
// range of an int (NaN gives 0), so an extreme scale never overflows.
#pragma once

#include <climits>
#include <cmath>

inline int TruncateToInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}
