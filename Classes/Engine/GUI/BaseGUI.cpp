/*
 * Runs a screen: places it in a layer with an optional dark backdrop, routes touches to its
 * buttons and keeps track of its widgets. It listens for touches only between entering and leaving
 * the scene. The button hit when a touch begins is kept in touchedButton, which the later phases
 * use instead of searching again. In each phase a general hook runs first, then the button's
 * behaviours, then the more specific hooks. Since these may remove the button, touchedButton is
 * compared again between steps. Buttons are deleted here, while images, labels and text boxes
 * belong to the child list and are only pointed at.
 */
#include "BaseGUI.h"

#include <algorithm>
#include <unordered_set>

#include "BaseBehavior.h"
#include "BaseButton.h"
#include "Image.h"
#include "LabelBM.h"
#include "LayerStack.h"
#include "PictureAtlas.h"
#include "TextBox.h"
#include "base/Log.h"
#include "run/Director.h"
#include "run/TouchDispatcher.h"
#include "scene/LayerColor.h"

namespace {

// Layer used by showGUI when the caller gives no parent.
constexpr int kGUILayerIndex = 2;
// Alpha of the black backdrop: 100 of 255, about 39 %.
constexpr uint8_t kBackdropOpacity = 100;

// Keeps the screen alive through a hook that may hide it (its parent's
// reference goes) while the screen is still working.
class ScopedRetain {
public:
    // The reference must not be null. The destructor gives it back on every way out of the method,
    // early returns included.
    explicit ScopedRetain(stage::Ref* ref) : _ref(ref) { _ref->retain(); }
    ~ScopedRetain() { _ref->release(); }
    // A copy would release the same reference a second time.
    ScopedRetain(const ScopedRetain&) = delete;
    ScopedRetain& operator=(const ScopedRetain&) = delete;

private:
    stage::Ref* _ref;
};

stage::Node* guiLayer(int index) {
    stage::Node* layer = LayerStack::layer(index);
    if (!layer) stage::logAt(stage::LogLevel::kWarning, "BaseGUI: no layer %d in the layer stack", index);
    return layer;
}

// The first widget of the list with that id, or null.
template <class Widget>
Widget* findById(const std::vector<Widget*>& list, int id) {
    for (Widget* widget : list) {
        if (widget->getId() == id) return widget;
    }
    return nullptr;
}

// Every widget of the list with that id: out of the screen's children (with
// clean-up), off the list, then `finish` before the screen lets go of it.
template <class Widget, class Finish>
void removeById(stage::Node* screen, std::vector<Widget*>& list, int id, Finish finish) {
    // The index advances only past widgets that stay, because an erase moves the next one into the
    // current slot. Removing id 5 from ids 5, 5, 7 erases twice at index 0, then steps over 7 and
    // ends.
    for (size_t i = 0; i < list.size();) {
        Widget* widget = list[i];
        if (widget->getId() != id) {
            ++i;
            continue;
        }
        // The child list may hold the only reference.
        widget->retain();
        screen->removeChild(widget, true);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        finish(widget);
        widget->release();
    }
}

}  // namespace

BaseGUI::BaseGUI() {
    // Screens are made with new (or held by value), so the layer's second
    // construction step runs here.
    stage::Layer::init();
}

BaseGUI* BaseGUI::create() {
    // The new screen's one reference goes to the autorelease pool, so the caller has to retain it
    // or put it into a parent before the pool is drained.
    auto* screen = new BaseGUI();
    screen->autorelease();
    return screen;
}

BaseGUI::~BaseGUI() {
    if (touchRegistered) stage::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    touchedButton = nullptr;
    // A set, because registerButton lets one button stand under several ids and it must be deleted
    // only once.
    std::unordered_set<BaseButton*> owned;
    for (auto& entry : buttons) owned.insert(entry.second);
    for (BaseButton* button : unregisteredButtons) owned.insert(button);
    buttons.clear();
    unregisteredButtons.clear();
    // Runs before the base class is torn down, as each button's destructor still takes its image
    // out of the parent node.
    for (BaseButton* button : owned) delete button;
    stage::releaseAndNull(fogLayer);
}

// --- showing ----------------------------------------------------------------

void BaseGUI::showGUI(stage::Node* parent, bool withFog) {
    ScopedRetain keep(this);
    // Showing a shown screen takes it off first, so it enters its parent afresh. That removal may
    // drop the last outside reference, hence the retain above.
    if (shown) hideGUI();
    if (!parent) parent = guiLayer(kGUILayerIndex);
    // Without a layer nothing is shown, and a screen that was showing has already been hidden by
    // the step above.
    if (!parent) return;
    parentNode = parent;
    // Made on the first show and kept for later ones; after that only its visibility changes.
    if (!fogLayer) {
        stage::assignRetained(fogLayer, stage::LayerColor::create(stage::Color4B{0, 0, 0, kBackdropOpacity}));
        PictureAtlas::fillFromPage(fogLayer);
        if (fogLayer) addChild(fogLayer, 0);
    }
    setVisible(true);
    if (getParent() != parent) {
        // A screen placed with initWithParent moves to the parent it is shown in.
        if (getParent()) removeFromParentAndCleanup(false);
        parent->addChild(this, 0);
    }
    // Tested after addChild, because joining a running parent calls onEnter, which may already
    // have built the screen. This branch serves a parent that is not running yet.
    if (!initted) {
        initGUI();
        initted = true;
    }
    // Set after initGUI, so the caller's choice overrides one made there. The flag also decides
    // whether touches beside the buttons are taken.
    fog = withFog;
    if (fogLayer) fogLayer->setVisible(withFog);
    shown = true;
}

void BaseGUI::hideGUI() {
    BaseGUI::onHideGUI();
    setVisible(false);
    shown = false;
    // Last step: the parent's reference may have been the screen's only one.
    if (parentNode) parentNode->removeChild(this, true);
}

void BaseGUI::initWithParent(stage::Node* layer) {
    // Places the screen without showing it: no backdrop is made, and neither shown nor parentNode
    // is set. Those are left to showGUI.
    if (!layer) {
        stage::logAt(stage::LogLevel::kWarning, "BaseGUI::initWithParent: no layer");
        return;
    }
    if (getParent() == layer) return;
    layer->addChild(this, 0);
}

void BaseGUI::initWithParent(int index) {
    if (stage::Node* layer = guiLayer(index)) initWithParent(layer);
}

// --- edit-box events --------------------------------------------------------

void BaseGUI::editBoxEditingDidBegin(stage::EditBox*) { stage::log("start edit"); }
void BaseGUI::editBoxEditingDidEnd(stage::EditBox*) { stage::log("end edit"); }
void BaseGUI::editBoxTextChanged(stage::EditBox*, const std::string&) { stage::log("change edit"); }
void BaseGUI::editBoxReturn(stage::EditBox*) { stage::log("return edit"); }

// --- hooks --------------------------------------------------------------------

void BaseGUI::setPos(float x, float y) { setPosition(x, y); }

bool BaseGUI::onTouchBegan(stage::Touch* touch, TouchEvent*) {
    // Answers for touches that hit no button. Those on the background image are taken, and with
    // the backdrop on so is every other one, which keeps it from what lies below.
    if (bgImage && bgImage->containsTouchLocation(touch)) return true;
    return fog;
}

void BaseGUI::executeTouchBehavior(BaseBehavior* behavior, stage::Touch* touch, BaseButton* button) {
    behavior->onTouchBegan(touch, button);
}

void BaseGUI::executeDragBehavior(BaseBehavior* behavior, stage::Touch* touch, BaseButton* button) {
    behavior->onTouchMoved(touch, button);
}

void BaseGUI::executeReleaseBehavior(BaseBehavior* behavior, stage::Touch* touch, BaseButton* button) {
    behavior->onTouchEnded(touch, button);
}

void BaseGUI::executeCancelBehavior(BaseBehavior* behavior, BaseButton* button) { behavior->onCanceled(button); }

// The flag is set here as well as in showGUI, because onEnter tests it without setting it.
void BaseGUI::initGUI() { initted = true; }

void BaseGUI::show() { setVisible(true); }

void BaseGUI::hide() { setVisible(false); }

// --- node and touch callbacks ---------------------------------------------------

void BaseGUI::setVisible(bool visible) { stage::Node::setVisible(visible); }

void BaseGUI::onEnter() {
    // The flag keeps the registration single and tells onExit and the destructor whether there is
    // one to take back.
    if (!touchRegistered) {
        stage::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        touchRegistered = true;
    }
    stage::Node::onEnter();
    if (!initted) initGUI();
}

void BaseGUI::onExit() {
    if (touchRegistered) {
        stage::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        touchRegistered = false;
    }
    stage::Node::onExit();
}

bool BaseGUI::onTouchBegan(stage::Touch* touch) {
    // A hidden screen may still be registered with the dispatcher, so it turns touches down here,
    // before any hook runs.
    if (!isVisible()) return false;
    ScopedRetain keep(this);
    onTouchFirstBegan(touch, nullptr);
    if (buttons.empty()) return onTouchBegan(touch, nullptr);

    BaseButton* hit = nullptr;
    // Backwards through the map, so where buttons overlap the one later in the map's order wins.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        BaseButton* button = it->second;
        // A hidden or disabled button is passed over, not treated as a hit, so a button under it
        // can still take the touch. A rectangle button has no image and is ruled out only by its
        // enabled flag.
        if (button->image && !button->image->getVisible()) continue;
        if (!button->enabled) continue;
        if (!button->containsTouchLocation(touch)) continue;
        hit = button;
        break;
    }
    if (!hit) return onTouchBegan(touch, nullptr);

    // A button still held from an earlier touch is told that it lost out. Touching the same button
    // again cancels nothing.
    if (touchedButton && touchedButton != hit) runCancelBehavior(touchedButton);
    touchedButton = hit;
    // Copied now, because the hooks below may delete the button or change its id.
    const int hitId = hit->id;
    runTouchBehavior(touch, hit);
    // A behaviour or hook may remove the button: go on only while it is still ours.
    if (touchedButton == hit) hit->onTouched();
    if (touchedButton == hit) onButtonTouched(hitId, touch);
    // The touch stays taken even if a hook has removed the button in the meantime.
    return true;
}

void BaseGUI::onTouchMoved(stage::Touch* touch) {
    ScopedRetain keep(this);
    onTouchMoved(touch, nullptr);
    // Read after the general hook, which may have removed the button; removeButton clears
    // touchedButton in that case.
    BaseButton* button = touchedButton;
    if (!button || !button->dragEnabled) return;
    const int buttonId = button->id;
    runDragBehavior(touch, button);
    if (touchedButton == button) onButtonDrag(buttonId, touch);
}

void BaseGUI::onTouchEnded(stage::Touch* touch) { endTouch(touch); }

// True only when onButtonRelease was called. A finger lifted outside the button still runs the
// release behaviours and onReleased, but gives false unless releaseAnywhere is set.
bool BaseGUI::endTouch(stage::Touch* touch) {
    ScopedRetain keep(this);
    onTouchEnded(touch, nullptr);
    bool released = false;
    BaseButton* button = touchedButton;
    if (button) {
        const int buttonId = button->id;
        runReleaseBehavior(touch, button);
        if (touchedButton == button) button->onReleased();
        // The comparison has to come first: if it fails the button may be deleted, and the tests
        // after it would read freed memory.
        if (touchedButton == button && (button->containsTouchLocation(touch) || button->releaseAnywhere)) {
            onButtonRelease(buttonId, touch);
            released = true;
        }
    }
    // Cleared last, since the checks above rely on it to notice a removed button.
    touchedButton = nullptr;
    return released;
}

// --- buttons ------------------------------------------------------------------------

bool BaseGUI::isButtonKnown(const BaseButton* button) const {
    for (const auto& entry : buttons) {
        if (entry.second == button) return true;
    }
    return std::find(unregisteredButtons.begin(), unregisteredButtons.end(), button) != unregisteredButtons.end();
}

bool BaseGUI::registerButton(int id, BaseButton* button) {
    if (!button) return false;
    // The id is taken and its first holder keeps it. A button not known yet is stored only so that
    // the destructor deletes it; touches and getButton do not find it.
    if (buttons.count(id) != 0) {
        if (!isButtonKnown(button)) unregisteredButtons.push_back(button);
        return false;
    }
    // A button registered before only as a stray is now held by the map.
    auto stray = std::find(unregisteredButtons.begin(), unregisteredButtons.end(), button);
    if (stray != unregisteredButtons.end()) unregisteredButtons.erase(stray);
    buttons.emplace(id, button);
    return true;
}

BaseButton* BaseGUI::addButton(int id, Image* image, stage::Node*) {
    // The button takes over the creator's reference to the image, and addChild below adds the
    // screen's own. If the id is taken, the image is still drawn but the button gets no touches.
    auto* button = new BaseButton(id, image);
    button->id = id;
    registerButton(id, button);
    if (image) addChild(image, 1);
    return button;
}

BaseButton* BaseGUI::addButton(int id, const stage::Rect& r) {
    // With the screen itself as reference node, the touch area moves along when the screen is
    // moved.
    auto* button = new BaseButton(id, r, this);
    button->id = id;
    registerButton(id, button);
    return button;
}

BaseButton* BaseGUI::addButton(int id, const char* file, BaseBehavior* behavior, stage::Node* node) {
    // Made with new, not Image::create, because the button needs a reference of its own to take
    // over.
    BaseButton* button = addButton(id, new Image(file, false), node);
    if (behavior) button->addBehavior(behavior);
    return button;
}

void BaseGUI::addButton(BaseButton* button, int id, stage::Node*) {
    if (!button) return;
    button->id = id;
    registerButton(id, button);
    // An image that already has a parent stays there, so a button can be drawn inside another
    // node.
    if (button->image && !button->image->getParent()) addChild(button->image, 0);
}

void BaseGUI::addToListButton(BaseButton* button, int id) { registerButton(id, button); }

BaseButton* BaseGUI::getButton(int id) const {
    auto it = buttons.find(id);
    return it == buttons.end() ? nullptr : it->second;
}

void BaseGUI::removeButton(int id) {
    auto it = buttons.find(id);
    // Finds registered buttons only; one kept aside because its id was taken stays until the
    // screen is destroyed.
    if (it == buttons.end() || !it->second) return;
    BaseButton* button = it->second;
    // Every entry of the button goes, so no id is left pointing at a deleted one.
    for (auto entry = buttons.begin(); entry != buttons.end();) {
        entry = entry->second == button ? buttons.erase(entry) : std::next(entry);
    }
    // Tells a touch phase still in progress to stop using the button.
    if (touchedButton == button) touchedButton = nullptr;
    delete button;
}

void BaseGUI::runTouchBehavior(stage::Touch* touch, BaseButton* button) {
    if (!button) return;
    // By index: a behaviour may attach another one.
    for (size_t i = 0; i < button->behaviors.size(); ++i) executeTouchBehavior(button->behaviors[i], touch, button);
}

void BaseGUI::runDragBehavior(stage::Touch* touch, BaseButton* button) {
    if (!button) return;
    for (size_t i = 0; i < button->behaviors.size(); ++i) executeDragBehavior(button->behaviors[i], touch, button);
}

void BaseGUI::runReleaseBehavior(stage::Touch* touch, BaseButton* button) {
    if (!button) return;
    for (size_t i = 0; i < button->behaviors.size(); ++i) executeReleaseBehavior(button->behaviors[i], touch, button);
}

void BaseGUI::runCancelBehavior(BaseButton* button) {
    if (!button) return;
    for (size_t i = 0; i < button->behaviors.size(); ++i) executeCancelBehavior(button->behaviors[i], button);
}

// --- images ---------------------------------------------------------------------------

Image* BaseGUI::addImage(const char* file, float x, float y, int id, bool flag) {
    Image* image = Image::create(file, flag);
    if (!image) return nullptr;
    image->setId(id);
    addChild(image, 0);
    image->setPosition(x, y);
    // The list adds no reference. Take the image away through removeImage, or the list keeps a
    // pointer to a node that may be gone.
    images.push_back(image);
    return image;
}

void BaseGUI::addImage(Image* image, int id) {
    if (!image) return;
    if (image->getParent() != this) addChild(image);
    // Id 0 means that the image keeps the id it has.
    if (id != 0) image->setId(id);
    images.push_back(image);
}

// Id 0 stands for an image without an id, so it finds nothing, even though such images are in the
// list.
Image* BaseGUI::getImage(int id) const { return id == 0 ? nullptr : findById(images, id); }

void BaseGUI::removeImage(int id) {
    removeById(this, images, id, [](Image* image) { image->clear(); });
}

void BaseGUI::removeImage(Image* image) {
    if (!image) return;
    // Keeps the image alive through clear, as the child list may hold its only reference.
    image->retain();
    auto it = std::find(images.begin(), images.end(), image);
    if (it != images.end()) images.erase(it);
    removeChild(image, true);
    image->clear();
    if (bgImage == image) bgImage = nullptr;
    image->release();
}

// --- labels ---------------------------------------------------------------------------

LabelBM* BaseGUI::addLabelBM(int, const char* text, FontType font, const stage::Color3B& color, float width) {
    // This label does not enter the list and its first argument is ignored, so getLabelBM cannot
    // find it; the caller has to keep the pointer. A null text gives an empty label.
    LabelBM* label = LabelBM::create(text ? text : "", font, color, width, stage::TextAlignment::kCenter);
    if (label) addChild(label);
    return label;
}

LabelBM* BaseGUI::addLabelBM(const char* text, int anchorMode, int id, FontType font, const stage::Color3B& color,
                             float width) {
    LabelBM* label = LabelBM::create(text ? text : "", font, color, width, stage::TextAlignment::kCenter);
    if (!label) return nullptr;
    addChild(label);
    if (id != 0) label->setId(id);
    labels.push_back(label);
    // 0 anchors the label at its centre, 1 at the lower left corner and 2 at the upper left; with
    // other values it keeps the anchor it was made with.
    switch (anchorMode) {
        case 0: label->setAnchorPoint(stage::Point(0.5f, 0.5f)); break;
        case 1: label->setAnchorPoint(stage::Point(0, 0)); break;
        case 2: label->setAnchorPoint(stage::Point(0, 1)); break;
        default: break;
    }
    return label;
}

LabelBM* BaseGUI::getLabelBM(int id) const { return findById(labels, id); }

void BaseGUI::removeLabelBM(int id) {
    removeById(this, labels, id, [](LabelBM* label) { label->cleanup(); });
}

// --- text boxes -----------------------------------------------------------------------------

TextBox* BaseGUI::addTextBox(float width, float height, const char* background, float x, float y, int id) {
    TextBox* box = TextBox::create(width, height, background);
    if (!box) {
        stage::logAt(stage::LogLevel::kWarning, "BaseGUI::addTextBox: cannot make a text box over %s",
                     background ? background : "(null)");
        return nullptr;
    }
    box->setId(id);
    box->setPos(x, y);
    addChild(box);
    // The box reports its edit events to this screen, which is why removeTextBox takes the
    // delegate back.
    box->setDelegate(this);
    textBoxes.push_back(box);
    return box;
}

TextBox* BaseGUI::getTextBox(int id) const { return findById(textBoxes, id); }

void BaseGUI::removeTextBox(int id) {
    removeById(this, textBoxes, id, [this](TextBox* box) {
        box->cleanup();
        // The box outlives its place on the screen only if someone else holds it.
        if (box->getDelegate() == this) box->setDelegate(nullptr);
    });
}

stage::ScrollView* BaseGUI::addScrollView(const stage::Size& size, const stage::Point& point,
                                          stage::ScrollView::Direction direction) {
    // The view is not listed anywhere; the returned pointer is the caller's handle to it.
    stage::ScrollView* view = stage::ScrollView::create(size);
    if (!view) return nullptr;
    view->setViewSize(size);
    view->setPosition(point);
    view->setDirection(direction);
    addChild(view);
    view->setTouchEnabled(true);
    return view;
}

// --- misc ----------------------------------------------------------------------------------------

void BaseGUI::runAction(stage::Action* action) {
    // A new action replaces whatever the screen is running, and null only stops it. The qualified
    // call below reaches the engine's version instead of this method again.
    stopAllActions();
    if (action) stage::Node::runAction(action);
}
