/*
 * Shows a number as a row of digit images. setMoney does the work: it throws away the old
 * children, turns the value into text and lays out one image for each character, so the node can
 * be reused for a new value.
 */
#include "ScoreGroup.h"

#include <cmath>
#include <limits>
#include <string>

#include "Data/GameUtility.h"
#include "GUI/Image.h"

ScoreGroup::ScoreGroup(long value) { setMoney(static_cast<double>(value)); }

ScoreGroup* ScoreGroup::create() {
    auto* group = new ScoreGroup();
    group->autorelease();
    return group;
}

ScoreGroup* ScoreGroup::create(long value) {
    auto* group = new ScoreGroup(value);
    group->autorelease();
    return group;
}

void ScoreGroup::setMoney(double value) {
    removeAllChildren();
    // Out-of-range values (and NaN) are clamped before the conversion, which
    // would otherwise be undefined; standartNum caps the text at 99999 anyway.
    double magnitude = std::fabs(value);
    // Negated so that NaN, which fails every ordered comparison, also enters the clamp.
    if (!(magnitude < static_cast<double>(std::numeric_limits<int>::max())))
        magnitude = std::isnan(magnitude) ? 0 : std::numeric_limits<int>::max();
    const std::string text = GameUtility::standartNum(static_cast<int>(magnitude));

    float x = 0;
    float spacing = 0;
    float height = 0;
    for (char c : text) {
        const std::string name = std::string("brick/digits_") + c + ".png";
        Image* digit = Image::create(name.c_str());
        addChild(digit);
        const float width = digit->getWidth();
        // The first digit sets the gap for the whole row. Digits 10 wide get a gap of 1, centres
        // at 6 and 17, and a row width of 22 for two digits.
        if (spacing == 0) spacing = width * 0.1f;
        digit->setPos(x + spacing + width / 2, digit->getHeight() * 0.6f);
        x = x + width + spacing;
        height = digit->getHeight();
    }
    setContentSize(stage::Size(x, height));
}
