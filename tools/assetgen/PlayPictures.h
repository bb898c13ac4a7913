#pragma once

#include "AssetWriter.h"
#include "Bitmap.h"
#include "Canvas.h"

namespace assetgen {

// The pictures of the play field. Those that the game tints are drawn near white,
// since a tint multiplies. Each is made at a density: 1 for the picture itself, kDense
// for its variant "<name>@2x" (the same size in design units, twice the pixels).

constexpr float kDense = 2;

// "circle.png": a 320 x 320 lit tube of a ring whose band runs from 0.86 of the radius
// to the edge, with the quarter between its left and its top cut out along the two
// axes (the quarter a ball passes through when the ring is not turned), and a faint
// glow inside the hole.
Bitmap makeRingPicture(float density = 1);
// "blackCircle.png": a 48 x 48 shaded disc with a darker rim, the ball and the running dots.
Bitmap makeBallPicture(float density = 1);
// "bubble.png": a 44 x 44 faceted gold star in a soft glow, the collectible.
Bitmap makeStarPicture(float density = 1);
// "Progressbar50.png": a 48 x 24 rounded bar lit as a tube along its length; its
// corners lie inside the outer thirds, so a nine-slice cut at the thirds stretches
// only straight edges.
Bitmap makeBarPicture(float density = 1);

// The 540 x 960 night behind the play field, stretched to the screen; "bgPlay.jpg"
// holds it resampled to the size the play screen draws it (500 x 820 units).
Bitmap makePlayBackdrop(float density = 1);

// Paints a ring of the given radius (its band from 0.86 of it to the edge) with its open
// quarter turned clockwise on the picture by rotation degrees from the upper left.
void paintRing(Canvas& canvas, float cx, float cy, float radius, float rotation, const Colour& colour);
// Paints the shaded ball of the given radius centred at (cx, cy) in colour.
void paintBall(Canvas& canvas, float cx, float cy, float radius, const Colour& colour);
// Paints the faceted star centred at (cx, cy); scale 1 is the 44-pixel collectible.
void paintStar(Canvas& canvas, float cx, float cy, float scale, bool glow);

// Writes the five under "480_800/", each with its "@2x" variant.
bool writePlayPictures(AssetWriter& writer);

}  // namespace assetgen
