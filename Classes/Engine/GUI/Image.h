#pragma once

#include <functional>

#include "action/CallFunc.h"
#include "base/Color.h"
#include "base/Geometry.h"
#include "run/TouchDelegate.h"
#include "scene/Node.h"

class CScaleSprite;
class LabelBM;

// The picture widget: a plain node holding one CScaleSprite (its picture, a
// child at the node's origin) with sizing by target width and height, a touch
// hit test, grey-out and highlight by shader, and canned effects. A missing
// picture leaves an image without picture: sizes answer 0, the hit test
// false, and picture operations do nothing.
//
// Ownership: a `new Image(...)` starts with one reference owned by the caller
// (as every Ref); `create` hands that reference to the frame's pool. The image
// keeps its own reference to its picture. Deleting an image directly while it
// still has a parent takes it out of the parent first (see clear()); an image
// registered for touches is unregistered when destroyed.
class Image : public stage::Node, public stage::TouchDelegate {
public:
    // Shader cache keys of the three looks (registered by the shell at start-up).
    static constexpr const char* kShaderGray = "kShaderGrayProgram";
    static constexpr const char* kShaderNormal = "kShaderNormal";
    static constexpr const char* kShaderLighter = "kShaderLighter";

    // No picture; rest scales 1, enabled.
    Image();
    // Picture CScaleSprite::create(name, fromFrame); rest scales 1, enabled.
    Image(const char* name, bool fromFrame);
    // Picture CScaleSprite::create(name, false); added to `parent` when given
    // (the parent retains it too); position (x, y).
    Image(stage::Node* parent, const char* name, float x, float y);
    // The same as the constructors, autoreleased.
    static Image* create(const char* name, bool fromFrame = false);
    static Image* create(stage::Node* parent, const char* name, float x, float y);
    ~Image() override;

    // Node position (x, y).
    void setPos(float x, float y) { setPosition(x, y); }
    // Node and picture visibility.
    void setVisible(bool visible) override;
    // Picture visible and node visible (false without picture).
    bool getVisible() const;

    // Picture content width x scaleRootX (0 without picture).
    float getWidth() const;
    // Picture content height x scaleRootY (0 without picture).
    float getHeight() const;
    // Node scale x = w / getWidth(); nothing when getWidth() is 0.
    void setWidth(float w);
    // Node scale y = h / getHeight(); nothing when getHeight() is 0.
    void setHeight(float h);
    // Picture content width x node scale x.
    float getRealWidth() const;
    // Picture content height x node scale y.
    float getRealHeight() const;

    // The picture's box in the node's space: origin position - size x anchor,
    // size the picture's content size (its own scale not applied). Zero without picture.
    stage::Rect rect() const;
    // Whether the touch, in node space relative to the anchor point, lies in
    // rect() (edges included). False without picture or touch.
    bool containsTouchLocation(stage::Touch* touch) const;

    // Removes every child (the picture, labels, icons ...) and makes a new picture.
    void setImage(const char* name);
    // Replaces only the picture; other children stay.
    void setOnlyImage(const char* name);

    // Registers with the touch dispatcher at priority 0, swallowing, and enters
    // the node if it is not running yet. Registering twice does nothing.
    void registerTouch();
    // Unregisters from the touch dispatcher (nothing when not registered).
    void removeTouch();
    // With a parent only: stops the picture's actions, removes every child (the
    // image has no picture afterwards), leaves the running scene and removes
    // the image from its parent with clean-up. The parent's reference goes, so
    // the image may be destroyed by this call.
    void clear();

    // Picture mirrored horizontally.
    void setFlipX(bool flip);
    void setAnchorPointImage(const stage::Point& anchor);
    // The picture's anchor point ((0, 0) without picture).
    stage::Point getAnchorPointImage() const;

    // Rest scales: where the press effects start from; getWidth/getHeight multiply by them.
    void setScaleRoot(float s) { scaleRootX = scaleRootY = s; }
    void setScaleRootX(float s) { scaleRootX = s; }
    void setScaleRootY(float s) { scaleRootY = s; }
    float getScaleRootX() const { return scaleRootX; }
    float getScaleRootY() const { return scaleRootY; }
    // Node scale = the rest scales.
    void addEffScaleRoot();

    // The picture (owned by the image), or null.
    CScaleSprite* getSprite() const { return sprite; }
    CScaleSprite* getImg() const { return sprite; }

    // enable = e; the picture shows "kShaderNormal" when enabled, else as setDisable().
    void setEnable(bool e);
    // Picture shader "kShaderGrayProgram"; enable = false.
    void setDisable();
    bool isEnable() const { return enable; }
    // Picture shader "kShaderLighter" or "kShaderNormal"; enable unchanged.
    void setLighter(bool lighter);

    // Picture opacity, colour and content size.
    void setOpacity(uint8_t opacity) override;
    void setColor(const stage::Color3B& color) override;
    void setImgContentSize(const stage::Point& size);
    // Adds the label as a child of the picture.
    void addLabel(LabelBM* label);

    int getId() const { return id; }
    void setId(int newId) { id = newId; }

    // --- effects ------------------------------------------------------------
    // Node: stops its actions, rests, then shrinks to 0.9 of the rest scale over 0.1 s.
    void addEffectScaleSmaler();
    // Node: rests (running actions go on), then scales by 1.15 over 0.1 s.
    void addEffectScaleLager();
    // Node: stops its actions, rests, swells to 1.17 of the rest scale over
    // 0.1 s and comes back over 0.1 s.
    void addEffectBubble();
    // Node: rotation 0, then -12, +12, +12, -12 degrees (0.3 s each, 0.1 s
    // pauses after the first and the third); 1.4 s. Running actions go on.
    void addEffectSweep();
    // Picture: stops its actions, white, then scale 0.95 and 1.1 (0.75 s each) for ever.
    void addEffTint();
    // Picture: stops its actions, scale 1.
    void removeEffTint();
    // Picture: stops its actions, then bobs between (0, getHeight() / 2) and
    // (0, 0), 0.35 s each way with a sine ease-out, for ever.
    void addEffArrowVertical();
    // Node: stops its actions, moves to (x, y) over 0.2 s.
    void addMoveEffect(float x, float y);
    // Does nothing.
    void addEffFadeIn(float duration, std::function<void(stage::Node*)> callback);
    // Picture: stops its actions, waits `delay`, fades out over `duration`, then
    // calls `callback` with the picture (an empty one is skipped).
    void addEffFadeOut(float duration, float delay, std::function<void(stage::Node*)> callback);
    // As above with a target (retained by the action until it ends) and one of
    // its member operations, called with the picture.
    void addEffFadeOut(float duration, float delay, stage::Ref* target, stage::SelCallFuncN selector);

protected:
    // Makes and adds a new picture (null on failure), replacing the held one.
    void makePicture(const char* name, bool fromFrame);
    void runFadeOut(float duration, float delay, stage::FiniteTimeAction* done);
    void applyShader(const char* key);

    CScaleSprite* sprite = nullptr;  // retained, and a child while shown
    float scaleRootX = 1.0f;
    float scaleRootY = 1.0f;
    bool enable = true;
    int id = 0;
    bool touchRegistered = false;
};
