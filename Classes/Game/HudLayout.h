#pragma once

#include "base/Geometry.h"

// Where the play screen's HUD goes: the back, sound and pause buttons in a row
// at the top right of the safe area, the score and the best score left of
// them. The labels keep their size while they fit; when they do not, they go
// on two lines (score over best) or shrink, whichever leaves them larger, so
// that no two elements ever overlap. A pure function of sizes, in design units.
struct HudLayoutInput {
    stage::Rect safe;    // the safe area (origin bottom left)
    stage::Size score;   // the score label at scale 1
    stage::Size best;    // the best-score label at scale 1
    stage::Size button;  // one button (all three are this size)
};

struct HudLayout {
    // Centres of the buttons.
    stage::Point back, sound, pause;
    // Left ends of the labels, at their vertical middle (anchor (0, 0.5)).
    stage::Point score, best;
    // The labels' scale (at most 1).
    float labelScale = 1;
    // Whether the best score sits under the score.
    bool stacked = false;
    // The lowest edge of any element.
    float bottom = 0;
};

HudLayout layOutHud(const HudLayoutInput& in);
