#pragma once

#include <vector>

#include "FontType.h"
#include "base/Geometry.h"

namespace stage {
class Node;
class Touch;
}  // namespace stage

class BaseBehavior;
class BaseGUI;
class Image;
class LabelBM;

// What a screen hit-tests and reports by id. Not an engine node: a plain
// object that points at the Image that draws it (or, for an invisible hot
// spot, at a rectangle offset by a reference node), with an optional text
// label and icons on the image, and the behaviours run at each touch phase.
//
// Ownership: the button owns its image (one reference, taken over from the
// creator: pass `new Image(...)`, or retain an autoreleased one first) and its
// behaviours. Its destructor takes the image out of its parent and releases it,
// then deletes the behaviours. Operations on the picture, label and icons
// apply to image buttons only.
class BaseButton {
public:
    // Empty button: no image, no rectangle; enabled, drag enabled.
    BaseButton();
    // Image button; sets the image node's anchor point to (0, 0).
    BaseButton(int id, Image* image);
    // Rectangle button: touch area `r`, moved by refNode's position (not owned).
    BaseButton(int id, const stage::Rect& r, stage::Node* refNode);
    BaseButton(const BaseButton&) = delete;
    BaseButton& operator=(const BaseButton&) = delete;
    // Virtual: screens delete derived buttons through BaseButton*.
    virtual ~BaseButton();

    // Image button: Image::containsTouchLocation. Rectangle button: whether the
    // touch's world location lies in `rect` moved by refNode's position (in its
    // parent) plus `position`, edges included.
    bool containsTouchLocation(stage::Touch* touch) const;

    // Image::setPos(x, y) on the image (if any); `position` = (x, y) in both cases.
    void setPosition(float x, float y);
    // The image node's position / x / y; zero without image.
    stage::Point getPosition() const;
    float getPositionX() const;
    float getPositionY() const;
    // Image::getWidth() / getHeight(); 0 without image.
    float getWidth() const;
    float getHeight() const;

    // First call: a label of `font` (no wrapping, centred) at `p` on the image;
    // every call sets its text. Later calls keep the first font and position.
    void setText(const char* text, FontType font, const stage::Point& p);
    // Moves the label, if there is one.
    void setPosText(float x, float y);
    // Adds `icon` as a child of the image node at `p` (the image retains it).
    void addIcon(Image* icon, const stage::Point& p);

    // Appends `behavior` (the button now owns it), then calls its onAdd(this).
    void addBehavior(BaseBehavior* behavior);
    // First behaviour with that id, or null.
    BaseBehavior* getBehavior(int behaviorId) const;
    bool hasBehavior(int behaviorId) const;
    // updatePos(this) on every behaviour, in order.
    void updatePosOfBehavior();
    const std::vector<BaseBehavior*>& getBehaviors() const { return behaviors; }

    // setVisible(v, true) on an image button; then enabled = v.
    void setVisible(bool visible);
    // Image visible = v; every behaviour gets setVisible(v && withBehaviors).
    void setVisible(bool visible, bool withBehaviors);
    // Image::getVisible(), or true without image.
    bool getVisible() const;
    // Image::setEnable(e) (grey when false); enabled = dragEnabled = e; every
    // behaviour gets setVisible(e).
    void setEnable(bool e);
    void setDisable() { setEnable(false); }
    // The image's Image::isEnable() (not the `enabled` flag); `enabled` without image.
    bool isEnable() const;

    void setParent(BaseGUI* screen) { parent = screen; }
    BaseGUI* getParent() const { return parent; }
    // Does nothing.
    void clear() {}

    int getId() const { return id; }
    void setId(int newId) { id = newId; }
    Image* getImage() const { return image; }
    LabelBM* getLabel() const { return label; }

    // Called by the screen after the touch behaviours and before its own hook.
    virtual void onTouched() {}
    // Called by the screen after the release behaviours and before its own hook.
    virtual void onReleased() {}

    // Plain fields, as the screens read and set them.
    Image* image = nullptr;                // owned; null for a rectangle button
    LabelBM* label = nullptr;              // made by setText; a child of the image
    int id = 0;                            // the id the screen reports
    stage::Rect rect;                      // touch area of a rectangle button
    stage::Node* refNode = nullptr;        // offsets `rect`; not owned
    stage::Point position;                 // last setPosition
    std::vector<BaseBehavior*> behaviors;  // owned, attach order
    bool enabled = true;                   // can take a touch
    bool dragEnabled = true;               // moves reach the behaviours and onButtonDrag
    bool releaseAnywhere = false;          // a release outside still reaches onButtonRelease
    BaseGUI* parent = nullptr;             // not owned; not read by the toolkit
};
