#pragma once

#include "AssetWriter.h"

namespace assetgen {

// Reads back the play screen's and the dialog's pictures (already written below the
// writer's root), the HUD font's page and the particles' pictures, and
// writes them, with a solid white block for colour fills, onto one atlas page per
// density, so the play screen draws in one call over its backdrop: 480_800/pictures.png with pictures.plist (frames in
// the 1x page's pixels) and pictures@2x.png with pictures@2x.plist (in the dense page's pixels). Frames are named by
// the pictures' paths ("480_800/circle.png"), so a game asking for a picture by its file name finds its frame. False
// (run failed) when a picture is missing or the pages cannot be written.
bool writeAtlasPages(AssetWriter& writer);

}  // namespace assetgen
