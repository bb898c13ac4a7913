#pragma once

#include "AssetWriter.h"
#include "Canvas.h"

namespace assetgen {

// The stand-in avatar: a 96 x 96 disc in soft blue-grey holding a pale head-and-shoulders
// silhouette, transparent outside the disc.
Canvas makeDefaultAvatar();

// Writes the stand-in avatar as "common/defaultAvatar.png".
bool writeDefaultAvatar(AssetWriter& writer);

}  // namespace assetgen
