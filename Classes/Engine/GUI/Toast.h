#pragma once

#include "scene/Node.h"

namespace stage {
class LabelTTF;
class Scale9Sprite;
}  // namespace stage

// A short message near the bottom of the screen that fades in, stays and fades
// out. There is one toast at most: it lives on layer 5 under tag 11, made by
// the first makeToast and reused (hidden between messages) after that.
class Toast : public stage::Node {
public:
    static constexpr int kTag = 11;
    static constexpr int kLayerIndex = 5;
    static constexpr float kFadeSeconds = 0.15f;
    static constexpr const char* kPlate = "9patch.png";
    static constexpr const char* kFont = "Arial";
    // The face of kFont baked at 20 pixels, its page on the picture atlas: the
    // text draws from it, in the atlas's call, whenever it has all the letters.
    static constexpr const char* kFontTwin = "fonts/toast/20.fnt";
    static constexpr int kFontTwinPixels = 20;

    // An autoreleased toast without children, or null.
    static Toast* create();
    // An autoreleased toast showing `text` in "Arial" at 20 points per 480 units
    // of visible width (drawn from kFontTwin when it has the letters), over the
    // white plate "9patch.png" (bucket path) padded 16 x 30; its content size is
    // the text's. Null when the node cannot be made; a missing plate or font
    // leaves that child out.
    static Toast* create(const char* text);
    ~Toast() override;
    // The node's own creation step.
    bool init() override;

    // New text; plate and content size = the text's size padded 16 x 12.
    void setMsg(const char* text);
    // Shows `text` for `seconds` (fully opaque) with 0.15 s fades either side,
    // at (win width / 2, win height x 0.2) on layer 5; hidden `seconds` + 0.3 s
    // later. A toast on screen takes the new text and restarts its timing.
    static void makeToast(float seconds, const char* text);
    // Stops the toast's fades and timer and hides it; nothing when there is none.
    static void clearToast();
    // The toast on layer 5, or null.
    static Toast* current();
    // Removes `node` from its parent with clean-up.
    void callbackFree(stage::Node* node);

    stage::Scale9Sprite* getBackground() const { return background; }
    stage::LabelTTF* getLabel() const { return label; }

protected:
    Toast() = default;
    void stopAll();

    stage::Scale9Sprite* background = nullptr;  // child
    stage::LabelTTF* label = nullptr;           // child
};
