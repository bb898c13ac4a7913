#pragma once

namespace stage {
class LayerColor;
}

// The atlas page of the play screen's and the dialog's pictures (one per density,
// made by the asset generator). Its frames are named by the pictures' paths, so
// CScaleSprite and the nine-slice bars find a picture there by its file name and
// the pictures of a screen draw in one call.
class PictureAtlas {
public:
    static constexpr const char* kPlist = "pictures.plist";       // in the size bucket's folder
    static constexpr const char* kSolidFrame = "pictures/solid";  // opaque white, for colour fills

    // Adds the bucket's atlas to the sprite-frame cache; false (one log line) when it cannot be read.
    static bool load();
    // Lets a colour layer fill through the page's solid block, so that it batches with
    // the page's pictures; nothing when the atlas is not loaded.
    static void fillFromPage(stage::LayerColor* layer);
};
