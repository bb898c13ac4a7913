#pragma once

#include "AssetWriter.h"

namespace assetgen {

// The gallery's skeletal character "hero", seen from the side, facing right:
// 22 bones in up to six levels, its pictures packed in one atlas, four
// movements (idle and walk loop; wave and jump play once, eased), and the
// two catalogue tables that name it. Writes common/hero.xml,
// 480_800/hero.png, 480_800/hero.plist, common/config/animationConfig.csv
// and common/config/heroMoves.csv.
bool writeHeroSkeleton(AssetWriter& writer);

}  // namespace assetgen
