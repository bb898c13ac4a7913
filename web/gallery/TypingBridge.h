#pragma once

#include <string>

namespace stage {
class EditBox;
class Node;
}  // namespace stage

// Typing into the gallery's edit boxes in a browser. A canvas takes no text
// on a phone, so while a box edits the page focuses a text field of its own
// over the box (which brings up the browser's keyboard) and hands what is
// typed there to the box (tobble_gallery_type and its siblings below). Some
// phones bring their keyboard up only for a focus given inside the touch's own
// handler, a frame before the box hears the tap, so the page also knows where
// the boxes on screen are and focuses the field at once for a touch that ends
// on one. Told once a frame; calls the page only when the editing box or the
// boxes' places change. Main thread.
class TypingBridge {
public:
    static constexpr int kMaxBoxes = 8;

    // Shows or hides the page's field when a box starts or stops editing, and
    // tells the page where the visible boxes are when that changed.
    void onFrame();
    // `,"typing":true|false` for the page's report.
    std::string reportJson() const;

private:
    // Appends the visible edit boxes under `node` to `found` (up to kMaxBoxes).
    void collect(const stage::Node* node, int& count);

    stage::EditBox* shown = nullptr;
    float rects[kMaxBoxes][4] = {};  // left, top, width, height in canvas pixels
    float found[kMaxBoxes][4] = {};
    int rectCount = -1;  // -1: never told
};
