#pragma once

#include "AssetWriter.h"

namespace assetgen {

// The gallery's own pictures, in 480_800/gallery/: a wide and a small button
// plate to print labels on, a text-field background, a progress bar and its
// track, a coin for the effects to throw about, and three portraits for the
// avatar server.
bool writeGalleryPictures(AssetWriter& writer);

}  // namespace assetgen
