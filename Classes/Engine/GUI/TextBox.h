#pragma once

#include "scene/EditBox.h"

// The toolkit's text-entry widget: the engine's edit box over a nine-slice
// background picked by the screen-size path rule.
class TextBox : public stage::EditBox {
public:
    // An uninitialised edit box (call init). A `new TextBox` starts with one
    // reference owned by the caller.
    TextBox() = default;
    // An autoreleased, initialised box; null when the edit box cannot be set up.
    static TextBox* create(float width, float height, const char* background);

    // Size (width, height), background Scale9Sprite of
    // ScreenUtils::fileFull(background) (none when the picture is missing or the
    // name is null), white placeholder, "done" return key. False when the edit
    // box could not be set up.
    bool init(float width, float height, const char* background);
    using stage::EditBox::init;
    void setPos(float x, float y) { setPosition(x, y); }

    int getId() const { return id; }
    void setId(int newId) { id = newId; }

protected:
    int id = 0;  // set by the screen that files the box; 0: none
};
