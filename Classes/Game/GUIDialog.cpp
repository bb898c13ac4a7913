/*
 * Builds the message box once and refills it on each show. prepare makes the fog and then the
 * widgets through initGUI; showGUI sets the texts, pictures and places, puts the dialog on
 * GUIManager's list and starts the pop and the fade. A button release takes it off the list and
 * runs the stored call-back. Because the widgets outlive a show, showGUI must set again whatever
 * an earlier show may have changed.
 */
#include "GUIDialog.h"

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
    stage::Director* director = stage::Director::getInstance();
    const stage::Size win = director->getVisibleSize();
    const stage::Point origin = director->getVisibleOrigin();

    content = stage::Node::create();
    addChild(content);
    setPos(origin.x, origin.y);

    bgImage = Image::create(kPanel);
    bgImage->setPos(win.width / 2, win.height / 2);
    content->addChild(bgImage);
    const float panelHeight = bgImage->getHeight();
    const float panelWidth = bgImage->getWidth();

    btnOk = new BaseButton(kOkId, new Image(kOkPicture, false));
    content->addChild(btnOk->image);
    addToListButton(btnOk, kOkId);
    // Only the height is final: showGUI sets x by the number of buttons. With a screen height of
    // 800 and a panel of 400, y is 400 - 100 = 300.
    btnOk->setPosition(0, win.height / 2 - panelHeight * 0.25f);
    btnOk->addBehavior(new BubbleBehavior());

    btnCancel = new BaseButton(kCancelId, new Image(kCancelPicture, false));
    content->addChild(btnCancel->image);
    addToListButton(btnCancel, kCancelId);
    btnCancel->setPosition(0, btnOk->getPositionY());
    btnCancel->addBehavior(new BubbleBehavior());

    lbMessage = LabelBM::create("message", kFontNormal80, stage::kLabelAutomaticWidth, stage::TextAlignment::kCenter);
    // The dialog works without its label, so each later use of lbMessage tests for null.
    if (lbMessage) {
        lbMessage->setScale(1.3f);
        lbMessage->setPos(win.width / 2, win.height / 2 + panelHeight * 0.15f);
        // The wrapping width is in the label's own units, which its scale
        // (the font pick's times 1.3) enlarges: so that the drawn lines stay
        // within 0.9 of the panel, it is divided by that scale.
        const float drawnScale = static_cast<stage::Node*>(lbMessage)->getScaleX();
        lbMessage->setWidth(panelWidth * 0.9f / (drawnScale > 0 ? drawnScale : 1));
        content->addChild(lbMessage);
    }

    setContentSize(win);
    content->setContentSize(win);
    content->setPosition(win.width / 2, win.height / 2);
}

void GUIDialog::prepare() {
    // The fog first: the widgets are drawn over it.
    if (!fogLayer) {
        stage::assignRetained(fogLayer, stage::LayerColor::create(stage::Color4B{0, 0, 0, kFogStartOpacity}));
        PictureAtlas::fillFromPage(fogLayer);
        if (fogLayer) addChild(fogLayer);
    }
    // prepare runs on every show and may also be called ahead; without this test each call would
    // add a second set of widgets.
    if (initted) return;
    initGUI();
    initted = true;
}

void GUIDialog::showGUI(const char* text, Callback ok, bool single, Callback cancel, const char* okPicture,
                        const char* cancelPicture) {
    GUIManager* manager = GUIManager::getInstance();
    if (shown) manager->removeFromListGui();
    okCallback = ok;
    cancelCallback = cancel;

    setVisible(true);
    // The layer is looked up on the first show that needs it and then kept in parentNode.
    if (!parentNode && layerMgr) parentNode = layerMgr->getLayerByIndex(2);
    if (!parentNode) {
        stage::logAt(stage::LogLevel::kWarning, "GUIDialog::showGUI: no layer to show in");
        return;
    }
    // Above the screens, which are added with z-order 0.
    if (getParent() != parentNode) {
        // Moves the dialog without clean-up, so its running actions are kept; the creator's
        // reference keeps it alive while it has no parent.
        if (getParent()) removeFromParentAndCleanup(false);
        parentNode->addChild(this, 1);
    }
    prepare();
    if (fogLayer) fogLayer->setVisible(true);
    fog = true;
    shown = true;

    // Must come before the layout below, which reads the buttons' widths. The defaults are set
    // again because the last show may have used other pictures.
    btnOk->image->setImage(okPicture ? okPicture : kOkPicture);
    btnCancel->image->setImage(cancelPicture ? cancelPicture : kCancelPicture);
    if (lbMessage) lbMessage->setText(text ? text : "");

    const float width = stage::Director::getInstance()->getVisibleSize().width;
    const float y = btnOk->getPositionY();
    if (single) {
        btnOk->setPosition(width / 2, y);
        btnCancel->setVisible(false);
    } else {
        const float panelWidth = bgImage->getWidth();
        const float okWidth = btnOk->getWidth();
        const float cancelWidth = btnCancel->getWidth();
        // Three equal gaps: left, between and right. With a screen of 480, a panel of 420 and
        // buttons of 120 and 90, the gap is 70, the first button's centre is at 160 and the
        // second's at 335.
        const float space = (panelWidth - cancelWidth - okWidth) / 3;
        const float okX = width / 2 - panelWidth / 2 + space + okWidth / 2;
        btnOk->setPosition(okX, y);
        btnCancel->setPosition(okX + okWidth / 2 + space + cancelWidth / 2, btnCancel->getPositionY());
        btnCancel->setVisible(true);
    }
    btnOk->setVisible(true);

    manager->addToListGui(this);

    // The content is as large as the screen and placed at its middle, so scaling about its centre
    // makes the panel grow from there.
    content->setAnchorPoint(stage::Point(0.5f, 0.5f));
    content->setScale(kPopStartScale);
    // A pop left from an earlier show would otherwise drive the scale along with the new one.
    content->stopAllActions();
    content->runAction(stage::ScaleTo::create(kPopSeconds, 1));
    if (fogLayer) {
        fogLayer->stopAllActions();
        // The fade starts from the present opacity, which is 150 after a finished show, so it is
        // set back to 0 first.
        fogLayer->setOpacity(0);
        fogLayer->runAction(stage::FadeTo::create(kFogFadeSeconds, kFogOpacity));
    }
}

void GUIDialog::onButtonRelease(int id, stage::Touch*) {
    // Closing comes first so that a call-back may show this dialog again; closing afterwards would
    // take the new show off the list. An id that matches no branch below just closes the dialog.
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
