#pragma once

#include <climits>
#include <cmath>

namespace stage {

// Conversions of numbers read from files to integers that stay defined
// whatever the file holds: a plain cast of NaN or of a value outside the
// target's range is undefined behaviour.

// Truncates toward zero into the int range; NaN gives `nan`.
inline int truncateToInt(double value, int nan = 0) {
    if (std::isnan(value)) return nan;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace stage
