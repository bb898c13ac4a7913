#pragma once

#include "AssetWriter.h"
#include "Bitmap.h"

namespace assetgen {

// The 480 x 800 splash picture: the name "Tobble" over a ring with a ball hopping
// through its open quarter towards a star, on a deep violet night.
Bitmap makeSplashPicture(float density = 1);

// Writes it as "480_800/SplashScreenImage.jpg", and at twice the density as
// "480_800/SplashScreenImage@2x.jpg".
bool writeSplashPicture(AssetWriter& writer);

}  // namespace assetgen
