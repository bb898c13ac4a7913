#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

#include "base/NumberCast.h"

// Conversions that stay defined whatever a data file holds.

// Truncates toward zero into the int range; NaN gives 0.
using stage::truncateToInt;

// a + b and a - b, saturated at the int range. Through the overflow check:
// every bone adds five of them a frame, and the common case is one add.
inline int addClamped(int a, int b) {
    int sum;
    if (__builtin_add_overflow(a, b, &sum)) [[unlikely]]
        return b > 0 ? INT_MAX : INT_MIN;
    return sum;
}
inline int subClamped(int a, int b) {
    int difference;
    if (__builtin_sub_overflow(a, b, &difference)) [[unlikely]]
        return b < 0 ? INT_MAX : INT_MIN;
    return difference;
}
