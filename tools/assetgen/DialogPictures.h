#pragma once

#include "AssetWriter.h"

namespace assetgen {

// Writes the end-of-run dialog's pictures under "480_800/": the 420 x 300 panel
// "bgDialog.png" and the 172 x 60 buttons "btnOk.png", "btnCancel.png",
// "btnNewGame.png" and "btnShare1.png" (labels in DejaVu Sans Bold), each with its
// "@2x" variant.
bool writeDialogPictures(AssetWriter& writer);

// Writes the ten 36 x 46 digit tiles "480_800/brick/digits_0.png" to "digits_9.png",
// each with its "@2x" variant.
bool writeDigitPictures(AssetWriter& writer);

}  // namespace assetgen
