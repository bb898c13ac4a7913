#pragma once

#include "AssetWriter.h"

namespace assetgen {

// The picture an avatar shows until its player's own arrives: a 128 x 128
// JPEG in the bucket folder, "480_800/avatar_0.jpg".
bool writeAvatarPlaceholder(AssetWriter& writer);

}  // namespace assetgen
