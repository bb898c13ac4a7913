#pragma once

#include "AssetWriter.h"
#include "Canvas.h"

namespace assetgen {

// Face colours of a button: a gradient from top to bottom over a darker lip.
struct ButtonStyle {
    Colour top;
    Colour bottom;
    Colour lip;
};

// The button looks of the game.
ButtonStyle violetButton();
ButtonStyle mutedButton();
ButtonStyle greenButton();
ButtonStyle coralButton();
ButtonStyle blueButton();

// A button plate of width x height pixels (a disc when square, a pill otherwise) with
// its lip and a soft sheen, at the given density; returns the canvas and, in faceY,
// the vertical centre of its face (above the lip), where a glyph belongs.
Canvas makeButtonPlate(int width, int height, const ButtonStyle& style, float& faceY, float density = 1);
// Paints a glyph shape in white with a soft dark drop below it.
void paintGlyph(Canvas& canvas, const Shape& glyph, float scale);

// Glyph shapes drawn around (cx, cy) at `scale` (1 fits a 56-pixel disc).
Shape pauseGlyph(float cx, float cy, float scale);
Shape playGlyph(float cx, float cy, float scale);
Shape backGlyph(float cx, float cy, float scale);
Shape soundOnGlyph(float cx, float cy, float scale);
Shape soundOffGlyph(float cx, float cy, float scale);
Shape shareGlyph(float cx, float cy, float scale);
Shape restartGlyph(float cx, float cy, float scale);

// Writes "480_800/btnBack.png", "btnSoundOn.png", "btnSoundOff.png", "btnPause.png"
// (56 x 56 discs for the top bar) and "btnPlay.png" (a 112 x 112 resume disc), each
// with its "@2x" variant.
bool writePlayButtons(AssetWriter& writer);

}  // namespace assetgen
