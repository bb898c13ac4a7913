#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

#include "base/NumberCast.h"

// Conversions that stay defined whatever a data file holds.

// Truncates toward zero into the int range; NaN gives 0.
using stage::truncateToInt;

// a + b and a - b, saturated at the int range.
inline int addClamped(int a, int b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
inline int subClamped(int a, int b) {
    int64_t difference = static_cast<int64_t>(a) - b;
    return difference > INT_MAX ? INT_MAX : difference < INT_MIN ? INT_MIN : static_cast<int>(difference);
}
