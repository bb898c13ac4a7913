/*
 * Turns the nodes on screen into named window rectangles by reading live scene nodes through
 * GUIManager at the moment of the call, so a result goes stale as soon as something moves or
 * hides. The two list functions first check that their screen is up, then pass each part to a
 * helper that drops null or hidden ones; a missing name therefore means "not shown now".
 * Everything ends in windowRect, which goes from node space through world space to window space.
 */
#include "ScreenRects.h"

#include <algorithm>

#include "GUI/BaseButton.h"
#include "GUI/CScaleSprite.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUIDialog.h"
#include "GUIGame.h"
#include "GUIManager.h"
#include "run/Director.h"

namespace screen_rects {

namespace {

// A node counts as shown only if it and each of its ancestors are visible. A null node gives true,
// so callers test for null first.
bool shownInTree(const stage::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// An image's picture (a child sprite) carries its drawn box.
const stage::Node* pictureOf(const Image* image) {
    if (!image) return nullptr;
    // Without a child sprite the image's own content box is measured instead.
    if (const stage::Node* sprite = image->getImg()) return sprite;
    return image;
}

void addButton(std::vector<ScreenRect>& out, const char* name, const BaseButton* button) {
    // Visibility is tested on the image, while the box comes from its picture.
    if (!button || !button->image || !shownInTree(button->image)) return;
    out.push_back({name, windowRect(pictureOf(button->image))});
}

void addLabel(std::vector<ScreenRect>& out, const char* name, const stage::Node* label) {
    if (!label || !shownInTree(label)) return;
    out.push_back({name, windowRect(label)});
}

}  // namespace

stage::Rect windowRect(const stage::Node* node) {
    if (!node) return stage::Rect();
    const stage::Size size = node->getContentSize();
    // All four corners are converted because a turned node's extremes can lie at any of them. A
    // 100 by 100 square turned 45 degrees, drawn at one pixel per unit, gives a box about 141 by
    // 141.
    const stage::Point corners[] = {
        node->convertToWorldSpace(stage::Point(0, 0)),
        node->convertToWorldSpace(stage::Point(size.width, 0)),
        node->convertToWorldSpace(stage::Point(0, size.height)),
        node->convertToWorldSpace(stage::Point(size.width, size.height)),
    };
    const stage::Director* director = stage::Director::getInstance();
    // The bounds start inside out, so the first corner replaces all four.
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    for (const stage::Point& corner : corners) {
        const stage::Point p = director->convertToUI(corner);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return stage::Rect(left, top, right - left, bottom - top);
}

std::vector<ScreenRect> hud() {
    std::vector<ScreenRect> out;
    const GUIGame* play = GUIManager::getInstance()->guiGame;
    if (!play || !play->ball || !shownInTree(play)) return out;
    addLabel(out, "score", play->lbScore);
    addLabel(out, "best", play->lbHigh);
    addButton(out, "pause", play->btnPause);
    addButton(out, "sound", play->btnSound);
    addButton(out, "back", play->btnBack);
    addButton(out, "resume", play->btnPlay);
    addButton(out, "daily", play->btnDaily);
    return out;
}

std::vector<ScreenRect> dialog() {
    std::vector<ScreenRect> out;
    const GUIDialog* box = GUIManager::getInstance()->guiDialog;
    if (!box || !box->isShown() || !box->content) return out;
    addLabel(out, "text", box->lbMessage);
    addButton(out, "ok", box->btnOk);
    addButton(out, "cancel", box->btnCancel);
    addLabel(out, "okText", box->okText);
    addLabel(out, "cancelText", box->cancelText);
    return out;
}

bool dialogPanel(stage::Rect& out) {
    const GUIDialog* box = GUIManager::getInstance()->guiDialog;
    // On false, `out` keeps whatever the caller had in it.
    if (!box || !box->isShown() || !box->getBgImage()) return false;
    out = windowRect(pictureOf(box->getBgImage()));
    return true;
}

}  // namespace screen_rects
