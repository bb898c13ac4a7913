#pragma once

#include "scene/Node.h"

// A number shown as a row of digit pictures ("brick/digits_<d>.png"), left to
// right from the node's origin; the content size is the row's. The digits are
// the node's children. The game does not use it.
class ScoreGroup : public stage::Node {
public:
    // An empty row. A `new` row starts with one reference owned by the caller.
    ScoreGroup() = default;
    // A row showing `value` (setMoney).
    explicit ScoreGroup(long value);
    // The same, autoreleased.
    static ScoreGroup* create();
    static ScoreGroup* create(long value);
    ~ScoreGroup() override = default;

    // Replaces the digits with those of the absolute value of `value`, truncated
    // and written by GameUtility::standartNum (five digits, at most 99999). Each
    // digit is spaced from the one before by a tenth of the first digit's width,
    // and stands with its centre at 0.6 of its height.
    void setMoney(double value);
};
