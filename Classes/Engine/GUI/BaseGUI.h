#pragma once

#include <map>
#include <vector>

#include "FontType.h"
#include "base/Color.h"
#include "base/Geometry.h"
#include "scene/EditBox.h"
#include "scene/Layer.h"
#include "scene/ScrollView.h"

namespace stage {
class Action;
class LayerColor;
class Touch;
}  // namespace stage

class BaseBehavior;
class BaseButton;
class Image;
class LabelBM;
class TextBox;

// The engine hands a touch without an event object; the screen's touch hooks
// keep an event argument for derived screens, and the toolkit passes null.
class TouchEvent;

// The base of every screen and dialog: an engine layer that keeps the widgets
// it made under integer ids, routes each single touch to the one button it
// hits (running that button's behaviours and the screen's button hooks), shows
// itself into a parent node with an optional dimming backdrop that also makes
// it modal, and receives its text boxes' edit events.
//
// Touches: while running, the screen is a targeted receiver at priority 1 that
// swallows what it claims. A touch goes to the visible, enabled button with the
// greatest id under it; otherwise onTouchBegan(touch, event) decides (panel or
// fog). One touch at a time is tracked through the touched button; a second
// finger takes over, and a touch cancelled by the system leaves it set.
//
// Ownership: images, labels and text boxes are children of the screen (the
// child list holds them). Registered buttons belong to the screen: removeButton
// and the destructor delete them, and so does the destructor for a button that
// addButton could not register because its id was taken.
class BaseGUI : public stage::Layer, public stage::EditBoxDelegate {
public:
    static constexpr int kTouchPriority = 1;

    // Not shown, not initialised, no widgets, in no parent. A `new` screen
    // starts with one reference owned by the caller.
    BaseGUI();
    // An autoreleased plain screen.
    static BaseGUI* create();
    ~BaseGUI() override;

    // --- showing ----------------------------------------------------------
    // Hides first when shown; parent null = layer 2 of the layer stack. Makes the
    // backdrop on the first call, adds the screen to parent, runs initGUI once,
    // then shows the backdrop exactly when `fog`.
    virtual void showGUI(stage::Node* parent, bool fog);
    // onHideGUI, invisible, not shown, then out of parentNode with clean-up
    // (widgets, buttons, backdrop and initted stay).
    void hideGUI();
    // Does nothing; always this version (not virtual).
    void onHideGUI() {}
    bool isShown() const { return shown; }
    bool isInitted() const { return initted; }
    // Adds the screen to `layer` (z-order 0) without showing it; parentNode is not set.
    void initWithParent(stage::Node* layer);
    // initWithParent(layerMgr->getLayerByIndex(index)).
    void initWithParent(int index);

    // --- edit-box events: one debug line each -------------------------------
    void editBoxEditingDidBegin(stage::EditBox* editBox) override;
    void editBoxEditingDidEnd(stage::EditBox* editBox) override;
    void editBoxTextChanged(stage::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(stage::EditBox* editBox) override;

    // --- hooks for derived screens -------------------------------------------
    // Layer position (x, y).
    virtual void setPos(float x, float y);
    // A touch that no button took: claimed when inside bgImage, else when fog is set.
    virtual bool onTouchBegan(stage::Touch* touch, TouchEvent* event);
    // Claimed touch moved / ended, before the touched button is handled; nothing.
    virtual void onTouchMoved(stage::Touch* touch, TouchEvent* event) {}
    virtual void onTouchEnded(stage::Touch* touch, TouchEvent* event) {}
    // Call the behaviour's onTouchBegan / onTouchMoved / onTouchEnded / onCanceled;
    // override to filter or replace what a behaviour does.
    virtual void executeTouchBehavior(BaseBehavior* behavior, stage::Touch* touch, BaseButton* button);
    virtual void executeDragBehavior(BaseBehavior* behavior, stage::Touch* touch, BaseButton* button);
    virtual void executeReleaseBehavior(BaseBehavior* behavior, stage::Touch* touch, BaseButton* button);
    virtual void executeCancelBehavior(BaseBehavior* behavior, BaseButton* button);
    // A button was pressed / dragged / released (released inside, or anywhere
    // with releaseAnywhere); nothing by default.
    virtual void onButtonTouched(int id, stage::Touch* touch) {}
    virtual void onButtonDrag(int id, stage::Touch* touch) {}
    virtual void onButtonRelease(int id, stage::Touch* touch) {}
    // Never called by the toolkit.
    virtual void onButtonAction(int, int) {}
    // Builds the widgets; the base sets initted.
    virtual void initGUI();
    // Called by the screen stack on covered screens / the screen back on top; nothing.
    virtual void disableGUI() {}
    virtual void enableGUI() {}
    // setVisible(true) / setVisible(false).
    virtual void show();
    virtual void hide();
    // Start of every touch that reaches a visible screen, before any hit test; nothing.
    virtual void onTouchFirstBegan(stage::Touch* touch, TouchEvent* event) {}
    // Time step from GUIMgr::onUpdate; nothing.
    virtual void onUpdate(float dt) {}

    // --- node and touch callbacks -------------------------------------------
    // The node's visibility and nothing else.
    void setVisible(bool visible) override;
    // Registers for targeted touches (priority 1, swallowing), enters as a plain
    // node (the layer's own registrations are skipped), then initGUI if not initted.
    void onEnter() override;
    // Unregisters from touch dispatch, then exits as a plain node.
    void onExit() override;
    // The touch routing described above. Cancellation is not handled.
    bool onTouchBegan(stage::Touch* touch) override;
    void onTouchMoved(stage::Touch* touch) override;
    void onTouchEnded(stage::Touch* touch) override;

    // --- buttons --------------------------------------------------------------
    // New image button over `image` (taken over, see BaseButton); registered under
    // id unless taken; the image becomes a child (z-order 1) either way. `node`
    // is not used.
    BaseButton* addButton(int id, Image* image, stage::Node* node);
    // New rectangle button over `r`, offset by this screen's position; registered
    // under id unless taken. Nothing is added as a child.
    BaseButton* addButton(int id, const stage::Rect& r);
    // New button over a new Image(file); `behavior` (may be null) attached.
    BaseButton* addButton(int id, const char* file, BaseBehavior* behavior, stage::Node* node);
    // Sets the button's id, registers it unless taken and adds its image as a
    // child (z-order 0). The screen takes the button over.
    void addButton(BaseButton* button, int id, stage::Node* node);
    // Registers the button under id (unless taken) and nothing else: its own id
    // is not changed and its image is not added. The screen takes the button over.
    void addToListButton(BaseButton* button, int id);
    // The registered button, or null.
    BaseButton* getButton(int id) const;
    // Deletes the registered button (every id it is registered under is freed,
    // and it stops being the touched button). Unknown ids do nothing.
    void removeButton(int id);
    BaseButton* getTouchedButton() const { return touchedButton; }
    const std::map<int, BaseButton*>& getButtons() const { return buttons; }
    // Each behaviour of the button, in attach order, through the execute hooks.
    void runTouchBehavior(stage::Touch* touch, BaseButton* button);
    void runDragBehavior(stage::Touch* touch, BaseButton* button);
    void runReleaseBehavior(stage::Touch* touch, BaseButton* button);
    void runCancelBehavior(BaseButton* button);

    // --- images -----------------------------------------------------------------
    // New image of `file` (fromFrame = flag) with that id at (x, y), a child
    // (z-order 0), appended to the image list.
    Image* addImage(const char* file, float x, float y, int id, bool flag);
    // Adds the image as a child; its id set when id != 0; appended to the list.
    void addImage(Image* image, int id);
    // The first listed image with that id, or null (id 0 finds nothing).
    Image* getImage(int id) const;
    // Every listed image with that id: out of the children, off the list, cleared.
    void removeImage(int id);
    // Off the list (first entry), out of the children and cleared.
    void removeImage(Image* image);

    // --- labels -----------------------------------------------------------------
    // A centred label, added as a child; not listed, id 0. The int is not used.
    LabelBM* addLabelBM(int, const char* text, FontType font, const stage::Color3B& color, float width);
    // A centred label, added as a child, id set when != 0, listed; anchor by
    // anchorMode: 0 centre, 1 bottom left, 2 top left, else as created.
    LabelBM* addLabelBM(const char* text, int anchorMode, int id, FontType font, const stage::Color3B& color,
                        float width);
    // The first listed label with that id, or null.
    LabelBM* getLabelBM(int id) const;
    // Every listed label with that id: out of the children (with clean-up), off the list.
    void removeLabelBM(int id);

    // --- text boxes ---------------------------------------------------------------
    // A text box of width x height over `background` at (x, y) with that id, a
    // child, this screen its edit-box receiver, listed. Null when it cannot be made.
    TextBox* addTextBox(float width, float height, const char* background, float x, float y, int id);
    // The first listed text box with that id, or null.
    TextBox* getTextBox(int id) const;
    // Every listed text box with that id: out of the children (with clean-up), off the list.
    void removeTextBox(int id);

    // A scroll view of `size` at `point` scrolling in `direction`, a child, touch enabled.
    stage::ScrollView* addScrollView(const stage::Size& size, const stage::Point& point,
                                     stage::ScrollView::Direction direction);

    // --- misc -------------------------------------------------------------------
    // Stops every action of the screen, then runs `action`.
    void runAction(stage::Action* action);
    stage::Point getPos() const { return getPosition(); }
    // The modal flag only (the backdrop's visibility is not changed).
    void setFog(bool on) { fog = on; }
    bool hasFog() const { return fog; }
    Image* getBgImage() const { return bgImage; }
    void setBgImage(Image* image) { bgImage = image; }
    stage::LayerColor* getFogLayer() const { return fogLayer; }
    stage::Node* getParentNode() const { return parentNode; }
    const std::vector<Image*>& getImages() const { return images; }
    const std::vector<LabelBM*>& getLabels() const { return labels; }
    const std::vector<TextBox*>& getTextBoxes() const { return textBoxes; }

protected:
    // The end of a claimed touch as onTouchEnded routes it; true when it
    // released a button (onButtonRelease ran for it). A hook may drop the
    // screen's last reference: a caller that goes on afterwards holds its own.
    bool endTouch(stage::Touch* touch);
    // Registers the button under id; false (the map unchanged, the button kept
    // for deletion with the screen) when the id is taken.
    bool registerButton(int id, BaseButton* button);
    bool isButtonKnown(const BaseButton* button) const;

    bool fog = false;                       // modal: claim touches no button took
    Image* bgImage = nullptr;               // optional panel; not owned
    stage::LayerColor* fogLayer = nullptr;  // the backdrop, a child once made
    bool shown = false;
    bool initted = false;
    std::vector<Image*> images;           // children, insertion order
    std::vector<LabelBM*> labels;         // children, insertion order
    std::vector<TextBox*> textBoxes;      // children, insertion order
    stage::Node* parentNode = nullptr;    // where showGUI put the screen; not owned
    std::map<int, BaseButton*> buttons;   // owned, ascending id
    BaseButton* touchedButton = nullptr;  // the button of the touch in progress

private:
    std::vector<BaseButton*> unregisteredButtons;  // handed over under a taken id
    bool touchRegistered = false;
};
