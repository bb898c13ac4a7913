#pragma once

#include <string>
#include <vector>

#include "base/Geometry.h"

namespace stage {
class Node;
}

// Where the game's HUD and dialog are drawn, for reports and layout checks:
// rectangles in window pixels from the top left of the window.
struct ScreenRect {
    std::string name;
    stage::Rect rect;  // origin = top-left corner, in window pixels
};

namespace screen_rects {

// The node's content box (its own size, scale and every parent's transform
// applied), in window pixels from the top left; zero for a null node.
stage::Rect windowRect(const stage::Node* node);
// The shown HUD labels and buttons of the play screen: "score", "best",
// "pause", "sound", "back" and, while paused, "resume". Empty before the layout.
std::vector<ScreenRect> hud();
// While the dialog is up: its "text" block, its buttons ("ok", and "cancel"
// when shown) and their words ("okText", "cancelText"). Empty otherwise.
std::vector<ScreenRect> dialog();
// The dialog's panel while it is up; false otherwise.
bool dialogPanel(stage::Rect& out);

}  // namespace screen_rects
