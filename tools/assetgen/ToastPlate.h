#pragma once

#include "AssetWriter.h"
#include "Bitmap.h"

namespace assetgen {

// The toast's plate: a 48 x 48 rounded, semi-transparent dark rectangle with a faint
// rim. Its corners lie inside the outer thirds, so a nine-slice cut at the thirds
// stretches only straight edges. At density 2 it has twice the pixels each way.
Bitmap makeToastPlate(float density = 1);

// Writes the plate as "480_800/9patch.png", and at twice the density as "9patch@2x.png".
bool writeToastPlate(AssetWriter& writer);

}  // namespace assetgen
