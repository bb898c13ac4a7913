#include "GUILoading.h"

#include "GUI/CScaleSprite.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUIGame.h"
#include "GUIManager.h"
#include "GameTexts.h"
#include "action/CallFunc.h"
#include "action/DelayTime.h"
#include "action/FadeActions.h"
#include "action/Sequence.h"
#include "base/Log.h"
#include "render/TextureCache.h"
#include "run/Director.h"

GUILoading::GUILoading() {
    onEnter();
    setKeypadEnabled(true);
}

GUILoading::~GUILoading() = default;

void GUILoading::initGUI() {
    // BaseGUI's entering step asks for initGUI, and entering from the
    // constructor would start the 0.1 s wait before the splash is shown.
    if (!getParent()) return;
    stage::log("INIT GUI LOADING *** ");
    runAction(stage::Sequence::create(stage::DelayTime::create(kWaitSeconds),
                                      stage::CallFunc::create(this, callfunc_selector(GUILoading::callBackSplash))));
}

void GUILoading::callBackSplash() {
    if (splashed) return;
    splashed = true;
    // The play screen's night under the picture, where the play screen will put
    // its own and dimmed by this screen's backdrop as the play screen dims its own:
    // the picture fades into the play field's sky, not into black.
    sky = Image::create(GUIGame::kBackdropPicture);
    if (sky) addChild(sky, -1);
    splashImage = addImage(kPicture, 0, 0, 0, false);
    onScreenResized();
    // Without its picture the image node itself carries the timing, so the
    // play screen still takes over.
    stage::Node* fading = splashImage->getImg();
    if (!fading) fading = splashImage;
    fading->runAction(stage::Sequence::create(stage::FadeOut::create(kFadeSeconds),
                                              stage::CallFunc::create([] { callbackCompleteEndGame(); })));

    // The hint is text rather than part of the picture, so it reads in the
    // player's language.
    hint = LabelBM::create(gameText(game_texts::kSplashHint).c_str(), kFontNormal80, stage::Color3B{204, 194, 255});
    if (hint) {
        hint->setScale(kHintScale);
        onScreenResized();
        hint->setOpacity(kHintOpacity);
        addChild(hint);
        hint->runAction(stage::FadeTo::create(kFadeSeconds, 0));
    }
}

void GUILoading::onScreenResized() {
    const stage::Size win = stage::Director::getInstance()->getVisibleSize();
    if (sky) {
        sky->setWidth(win.width + 2 * GUIGame::kBackdropMargin);
        sky->setHeight(win.height + 2 * GUIGame::kBackdropMargin);
        sky->setPos(win.width * 0.5f, win.height * 0.5f);
    }
    if (splashImage) {
        splashImage->setWidth(win.width);
        splashImage->setHeight(win.height);
        splashImage->setPos(win.width * 0.5f, win.height * 0.5f);
    }
    if (hint) hint->setPos(win.width * 0.5f, win.height * kHintHeightFraction);
}

void GUILoading::callbackCompleteEndGame() {
    GUIManager* manager = GUIManager::getInstance();
    manager->removeAllGui();
    manager->showGui(manager->guiGame, nullptr, true);
    if (manager->guiLoading) manager->guiLoading->dropPicture();
}

void GUILoading::dropPicture() {
    if (!splashImage) return;
    const CScaleSprite* sprite = splashImage->getSprite();
    stage::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    removeImage(splashImage);
    splashImage = nullptr;
    // Only this screen drew it: the cache's reference is the last.
    if (texture) stage::TextureCache::getInstance()->removeTexture(texture);
}
