#include "HudLayout.h"

#include <algorithm>

namespace {
// Of the safe area's width: the margin left of the score, and the gap between
// the labels and between the labels and the first button.
constexpr float kMarginFraction = 0.02f;
constexpr float kGapFraction = 0.04f;
// Buttons: the first centre 0.7 of a button in from the corner, the next ones
// 1.1 buttons apart.
constexpr float kCornerInset = 0.7f;
constexpr float kButtonStep = 1.1f;
// Two stacked lines share the button row's height, with this gap between them.
constexpr float kLineGap = 2;
}  // namespace

HudLayout layOutHud(const HudLayoutInput& in) {
    HudLayout out;
    const float left = in.safe.origin.x;
    const float top = in.safe.origin.y + in.safe.size.height;
    const float right = in.safe.origin.x + in.safe.size.width;
    const float width = in.safe.size.width;
    const float bw = in.button.width, bh = in.button.height;

    out.back = stage::Point(right - kCornerInset * bw, top - kCornerInset * bh);
    out.sound = stage::Point(out.back.x - kButtonStep * bw, out.back.y);
    out.pause = stage::Point(out.sound.x - kButtonStep * bw, out.back.y);

    const float gap = width * kGapFraction;
    const float textLeft = left + width * kMarginFraction;
    const float room = std::max(0.0f, out.pause.x - bw * 0.5f - gap - textLeft);
    const float rowY = out.back.y;

    // One line: score, gap, best.
    const float lineWidth = in.score.width + gap + in.best.width;
    const float lineHeight = std::max(in.score.height, in.best.height);
    const float rowHeight = std::max(bh, lineHeight);
    const float oneLine = std::min({1.0f, lineWidth > 0 ? room / lineWidth : 1.0f});
    // Two lines within the row's height.
    const float stackWidth = std::max(in.score.width, in.best.width);
    const float stackHeight = in.score.height + kLineGap + in.best.height;
    const float twoLines =
        std::min({1.0f, stackWidth > 0 ? room / stackWidth : 1.0f, stackHeight > 0 ? rowHeight / stackHeight : 1.0f});

    out.stacked = twoLines > oneLine;
    out.labelScale = std::max(0.0f, out.stacked ? twoLines : oneLine);
    const float s = out.labelScale;
    if (out.stacked) {
        const float half = (in.score.height * s + kLineGap + in.best.height * s) * 0.5f;
        out.score = stage::Point(textLeft, rowY + half - in.score.height * s * 0.5f);
        out.best = stage::Point(textLeft, rowY - half + in.best.height * s * 0.5f);
    } else {
        out.score = stage::Point(textLeft, rowY);
        out.best = stage::Point(textLeft + in.score.width * s + gap, rowY);
    }
    const float labelsBottom = out.stacked ? out.best.y - in.best.height * s * 0.5f : rowY - lineHeight * s * 0.5f;
    out.bottom = std::min(rowY - bh * 0.5f, labelsBottom);
    return out;
}
