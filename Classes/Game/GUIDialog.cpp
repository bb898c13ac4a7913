/*
 * Builds a two-button message box on first use, fits it to the visible and safe areas, and runs it
 * from pop-in to button press. showGUI attaches the dialog to its layer, has prepare create the
 * fog and widgets once, then refills the same widgets with the caller's pictures, words and
 * call-backs. Placement is shared: layOut sets heights and the fit scale, placeButtons sets the
 * horizontal spread, and setButtonLabel lays the words over the plates. A release in
 * onButtonRelease takes the dialog off the manager's stack and then runs the stored call-back.
 */
#include "GUIDialog.h"

#include <algorithm>

#include "GUI/BaseButton.h"
#include "GUI/BubbleBehavior.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUI/PictureAtlas.h"
#include "GUIManager.h"
#include "Globals.h"
#include "Layer.h"
#include "LayerMgr.h"
#include "action/FadeActions.h"
#include "action/ScaleActions.h"
#include "base/Log.h"
#include "run/Director.h"
#include "scene/LayerColor.h"

GUIDialog::GUIDialog() = default;

GUIDialog::~GUIDialog() = default;

void GUIDialog::initGUI() {
    BaseGUI::initGUI();
    content = stage::Node::create();
    addChild(content);

    bgImage = Image::create(kPanel);
    content->addChild(bgImage);

    btnOk = new BaseButton(kOkId, new Image(kOkPicture, false));
    content->addChild(btnOk->image);
    addToListButton(btnOk, kOkId);
    btnOk->addBehavior(new BubbleBehavior());

    btnCancel = new BaseButton(kCancelId, new Image(kCancelPicture, false));
    content->addChild(btnCancel->image);
    addToListButton(btnCancel, kCancelId);
    btnCancel->addBehavior(new BubbleBehavior());

    lbMessage = LabelBM::create("message", kFontNormal80, stage::kLabelAutomaticWidth, stage::TextAlignment::kCenter);
    if (lbMessage) {
        lbMessage->setScale(kMessageScale);
        content->addChild(lbMessage);
    }
    // The buttons' words are drawn after the message, all with one font, rather
    // than each on its button between two plates: one draw call for the texts.
    for (LabelBM** label : {&okText, &cancelText}) {
        *label = LabelBM::create("", kFontNormal80, stage::kLabelAutomaticWidth, stage::TextAlignment::kCenter);
        // A label that could not be made stays null; layOut and setButtonLabel both test for that,
        // so the button then shows its picture alone.
        if (!*label) continue;
        (*label)->setVisible(false);
        content->addChild(*label);
    }
    // Comes last because layOut uses the panel and both buttons.
    layOut();
}

void GUIDialog::layOut() {
    if (!content || !bgImage) return;
    stage::Director* director = stage::Director::getInstance();
    const stage::Size win = director->getVisibleSize();
    const stage::Point origin = director->getVisibleOrigin();
    // With the dialog itself at the visible origin, the positions below count from the visible
    // area's corner.
    setPos(origin.x, origin.y);

    bgImage->setPos(win.width / 2, win.height / 2);
    const float panelHeight = bgImage->getHeight();
    const float panelWidth = bgImage->getWidth();
    // Only the heights are settled here; placeButtons sets x. With a screen 1000 high and a panel
    // 400 high, the buttons sit at 400 and the message at 560.
    btnOk->setPosition(btnOk->getPositionX(), win.height / 2 - panelHeight * 0.25f);
    btnCancel->setPosition(btnCancel->getPositionX(), btnOk->getPositionY());
    placeButtons(win.width);
    // The words are siblings of the buttons, not children, so they must be moved along with them.
    // Hidden ones are placed by setButtonLabel when they are next shown.
    if (okText && okText->isVisible()) okText->setPos(btnOk->getPositionX(), btnOk->getPositionY());
    if (cancelText && cancelText->isVisible()) cancelText->setPos(btnCancel->getPositionX(), btnCancel->getPositionY());
    if (lbMessage) {
        lbMessage->setPos(win.width / 2, win.height / 2 + panelHeight * 0.15f);
        // The wrapping width is in the label's own units, which its scale
        // (the font pick's times kMessageScale) enlarges: so that the drawn
        // lines stay within 0.9 of the panel, it is divided by that scale.
        const float drawnScale = static_cast<stage::Node*>(lbMessage)->getScaleX();
        lbMessage->setWidth(panelWidth * 0.9f / (drawnScale > 0 ? drawnScale : 1));
    }

    setContentSize(win);
    content->setContentSize(win);
    // Anchored in its middle, the content scales about the screen's centre, so the panel does not
    // drift during the pop-in.
    content->setAnchorPoint(stage::Point(0.5f, 0.5f));
    content->setPosition(win.width / 2, win.height / 2);
    // The panel, centred on the screen, shrinks when the safe area is narrower or lower than it.
    const stage::Rect safe = director->getSafeAreaRect();
    const float cx = win.width / 2 + origin.x, cy = win.height / 2 + origin.y;
    // Distance from the centre to the nearer safe edge, since the panel stays centred. A screen
    // 1000 wide that is safe from 100 to 1000 gives 400, so a panel 900 wide is scaled to 800 /
    // 900, about 0.89.
    const float halfW = std::min(cx - safe.origin.x, safe.origin.x + safe.size.width - cx);
    const float halfH = std::min(cy - safe.origin.y, safe.origin.y + safe.size.height - cy);
    fitScale = 1;
    if (panelWidth > 0 && panelHeight > 0)
        fitScale = std::max(0.1f, std::min({1.0f, 2 * halfW / panelWidth, 2 * halfH / panelHeight}));
    if (content->getNumberOfRunningActions() == 0) content->setScale(fitScale);
}

void GUIDialog::placeButtons(float width) {
    const float panelWidth = bgImage->getWidth();
    const float y = btnOk->getPositionY();
    if (single) {
        btnOk->setPosition(width / 2, y);
    } else {
        const float okWidth = btnOk->getWidth();
        const float cancelWidth = btnCancel->getWidth();
        // Three equal gaps: a panel of 600 with buttons of 200 and 160 leaves 80 each, putting the
        // centres 120 left and 140 right of the middle.
        const float space = (panelWidth - cancelWidth - okWidth) / 3;
        const float okX = width / 2 - panelWidth / 2 + space + okWidth / 2;
        btnOk->setPosition(okX, y);
        btnCancel->setPosition(okX + okWidth / 2 + space + cancelWidth / 2, y);
    }
}

void GUIDialog::setButtonLabel(LabelBM* label, const BaseButton* button, const char* text) {
    if (!label) return;
    label->setVisible(text != nullptr && button->getVisible());
    if (!text) return;
    label->setText(text);
    label->setScale(1);
    // Inside the plate, whatever the language's words: shrunk to fit when they would not.
    const float room = button->getWidth() * kButtonLabelFill;
    const float width = label->getWidth();
    // A plate 200 wide leaves room for 164, so words 205 wide are scaled to 0.8; words 100 wide
    // keep scale 1.
    label->setScale(width > room && width > 0 ? room / width : 1.0f);
    label->setPos(button->getPositionX(), button->getPositionY());
}

void GUIDialog::onScreenResized() {
    // Before the widgets exist there is nothing to place; initGUI lays them out for the size
    // current at that time.
    if (!initted) return;
    layOut();
}

void GUIDialog::prepare() {
    // The fog first: the widgets are drawn over it.
    if (!fogLayer) {
        stage::assignRetained(fogLayer, stage::LayerColor::create(stage::Color4B{0, 0, 0, kFogStartOpacity}));
        PictureAtlas::fillFromPage(fogLayer);
        if (fogLayer) addChild(fogLayer);
    }
    if (initted) return;
    initGUI();
    initted = true;
}

void GUIDialog::showGUI(const char* text, Callback ok, bool single, Callback cancel, const char* okPicture,
                        const char* cancelPicture, const char* okLabel, const char* cancelLabel) {
    GUIManager* manager = GUIManager::getInstance();
    if (shown) manager->removeFromListGui();
    okCallback = ok;
    cancelCallback = cancel;

    setVisible(true);
    if (!parentNode && layerMgr) parentNode = layerMgr->getLayerByIndex(2);
    if (!parentNode) {
        stage::logAt(stage::LogLevel::kWarning, "GUIDialog::showGUI: no layer to show in");
        return;
    }
    // Above the screens, which are added with z-order 0.
    if (getParent() != parentNode) {
        if (getParent()) removeFromParentAndCleanup(false);
        parentNode->addChild(this, 1);
    }
    // Must precede the lines below, which use the buttons and content without testing them.
    prepare();
    if (fogLayer) fogLayer->setVisible(true);
    fog = true;
    shown = true;

    // Set on each show, so a picture from an earlier call does not linger, and before
    // placeButtons, which reads the buttons' widths.
    btnOk->image->setImage(okPicture ? okPicture : kOkPicture);
    btnCancel->image->setImage(cancelPicture ? cancelPicture : kCancelPicture);
    if (lbMessage) lbMessage->setText(text ? text : "");

    // The parameter hides the member of the same name, and placeButtons reads the member.
    this->single = single;
    placeButtons(stage::Director::getInstance()->getVisibleSize().width);
    // Visibility goes before the labels: setButtonLabel hides the words of a hidden button, even
    // when text is given.
    btnCancel->setVisible(!single);
    btnOk->setVisible(true);
    setButtonLabel(okText, btnOk, okLabel);
    setButtonLabel(cancelText, btnCancel, cancelLabel);
    btnOk->setVisible(true);

    manager->addToListGui(this);

    content->setAnchorPoint(stage::Point(0.5f, 0.5f));
    // Relative to the fit: with fitScale 0.8 the content grows from 0.16 to 0.8.
    content->setScale(kPopStartScale * fitScale);
    content->stopAllActions();
    content->runAction(stage::ScaleTo::create(kPopSeconds, fitScale));
    if (fogLayer) {
        fogLayer->stopAllActions();
        fogLayer->setOpacity(0);
        fogLayer->runAction(stage::FadeTo::create(kFogFadeSeconds, kFogOpacity));
    }
}

void GUIDialog::onButtonRelease(int id, stage::Touch*) {
    // Popped before the call-back runs, so a dialog or screen the call-back opens is not the one
    // taken off.
    GUIManager::getInstance()->removeFromListGui();
    if (id == kOkId || id == kOkAltId) {
        stage::log("HIDE GUI ");
        if (okCallback) okCallback();
    } else if (id == kCancelId) {
        if (cancelCallback) cancelCallback();
    }
}

void GUIDialog::onHideGUI() {
    okCallback = nullptr;
    cancelCallback = nullptr;
}
