#include "TypingBridge.h"

#include <emscripten.h>

#include <cstring>

#include "run/Director.h"
#include "scene/EditBox.h"
#include "scene/Scene.h"

extern "C" {
// From gallery_web.js: the field over the box's rectangle (canvas pixels,
// top-left origin) holding `text`; or no field.
void tobble_gallery_field_show(float left, float top, float width, float height, const char* text);
void tobble_gallery_field_hide();
// From gallery_web.js: the rectangles (`count` of left, top, width, height) of
// the boxes a touch may start editing in.
void tobble_gallery_boxes(const float* rects, int count);
}

namespace {

// `box`'s rectangle in canvas pixels, top-left origin.
void canvasRect(const stage::EditBox* box, float out[4]) {
    const stage::Size size = box->getContentSize();
    stage::Director* director = stage::Director::getInstance();
    const stage::Point topLeft = director->convertToUI(box->convertToWorldSpace(stage::Point(0, size.height)));
    const stage::Point bottomRight = director->convertToUI(box->convertToWorldSpace(stage::Point(size.width, 0)));
    out[0] = topLeft.x;
    out[1] = topLeft.y;
    out[2] = bottomRight.x - topLeft.x;
    out[3] = bottomRight.y - topLeft.y;
}

}  // namespace

void TypingBridge::collect(const stage::Node* node, int& count) {
    if (!node || !node->isVisible() || count >= kMaxBoxes) return;
    if (const auto* box = dynamic_cast<const stage::EditBox*>(node)) canvasRect(box, found[count++]);
    for (const stage::Node* child : node->getChildren()) collect(child, count);
}

void TypingBridge::onFrame() {
    int count = 0;
    collect(stage::Director::getInstance()->getRunningScene(), count);
    if (count != rectCount || std::memcmp(found, rects, sizeof(float) * 4 * size_t(count)) != 0) {
        rectCount = count;
        std::memcpy(rects, found, sizeof rects);
        tobble_gallery_boxes(&rects[0][0], count);
    }

    stage::EditBox* box = stage::EditBox::getEditingBox();
    if (box == shown) return;
    shown = box;
    if (!box) {
        tobble_gallery_field_hide();
        return;
    }
    float rect[4];
    canvasRect(box, rect);
    tobble_gallery_field_show(rect[0], rect[1], rect[2], rect[3], box->getText().c_str());
}

std::string TypingBridge::reportJson() const {
    return stage::EditBox::getEditingBox() ? ",\"typing\":true" : ",\"typing\":false";
}

extern "C" {

// Text typed into the page's field: appended to the editing box.
EMSCRIPTEN_KEEPALIVE void tobble_gallery_type(const char* utf8) {
    if (stage::EditBox* box = stage::EditBox::getEditingBox()) box->insertText(utf8 ? utf8 : "");
}

// The field's back-space, `count` characters.
EMSCRIPTEN_KEEPALIVE void tobble_gallery_erase(int count) {
    stage::EditBox* box = stage::EditBox::getEditingBox();
    for (int i = 0; box && i < count; ++i) box->deleteBackward();
}

// The field's return key.
EMSCRIPTEN_KEEPALIVE void tobble_gallery_return() {
    if (stage::EditBox* box = stage::EditBox::getEditingBox()) box->pressReturn();
}

// The field lost the focus (the keyboard was closed): the box stops editing.
EMSCRIPTEN_KEEPALIVE void tobble_gallery_blur() {
    if (stage::EditBox* box = stage::EditBox::getEditingBox()) box->endEditing();
}

}  // extern "C"
