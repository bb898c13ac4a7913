#pragma once

#include "Canvas.h"

namespace assetgen {

// The game's night: a deep violet gradient, a soft glow and a scatter of faint
// stars, the look shared by the splash and the play field's backdrop.
struct NightSky {
    Colour top, middle, bottom;           // the gradient; the middle colour sits at 0.55 of the height
    float glowX = 0.5f, glowY = 0.5875f;  // glow centre, as fractions of the width and height
    float glowRadius = 0.625f;            // as a fraction of the width
    float glowAlpha = 0.30f;
    int stars = 90;       // specks per 480 x 800
    float starAlpha = 1;  // scales every speck's opacity
    unsigned long long seed = 0x70BB1E5EEDULL;
};

// The splash's sky.
NightSky splashSky();
// Paints the sky over the whole canvas.
void paintNightSky(Canvas& canvas, const NightSky& sky);

}  // namespace assetgen
