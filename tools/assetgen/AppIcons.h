#pragma once

#include "AssetWriter.h"
#include "Bitmap.h"

namespace assetgen {

// The icon of the installed web app: the splash's motif (the ring with its open
// quarter, the ball in the opening, the star above) on the game's night, `pixels`
// square. `maskable` fills the whole square and keeps the motif inside the
// middle 80 %, which a launcher's mask never cuts; otherwise the night is a
// rounded square on transparency.
Bitmap makeAppIcon(int pixels, bool maskable);

// Writes "web/icon-192.png", "web/icon-512.png", "web/icon-maskable-512.png" and
// the home-screen picture "web/apple-touch-icon.png" (180 px, opaque, square:
// the phone rounds it itself). The page's build copies them beside the page; the
// game's data package does not hold them.
bool writeAppIcons(AssetWriter& writer);

}  // namespace assetgen
