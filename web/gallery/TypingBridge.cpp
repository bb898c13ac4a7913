#include "TypingBridge.h"

#include <emscripten.h>

#include "run/Director.h"
#include "scene/EditBox.h"

extern "C" {
// From gallery_web.js: the field over the box's rectangle (canvas pixels,
// top-left origin) holding `text`; or no field.
void tobble_gallery_field_show(float left, float top, float width, float height, const char* text);
void tobble_gallery_field_hide();
}

void TypingBridge::onFrame() {
    stage::EditBox* box = stage::EditBox::getEditingBox();
    if (box == shown) return;
    shown = box;
    if (!box) {
        tobble_gallery_field_hide();
        return;
    }
    const stage::Size size = box->getContentSize();
    stage::Director* director = stage::Director::getInstance();
    const stage::Point topLeft = director->convertToUI(box->convertToWorldSpace(stage::Point(0, size.height)));
    const stage::Point bottomRight = director->convertToUI(box->convertToWorldSpace(stage::Point(size.width, 0)));
    tobble_gallery_field_show(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y,
                              box->getText().c_str());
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
