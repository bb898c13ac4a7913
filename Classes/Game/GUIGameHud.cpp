// The play screen's HUD and its fitting to the window: where the labels and
// buttons go, and what a new window shape changes.
#include "GUI/BaseButton.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUIGame.h"
#include "HudLayout.h"
#include "run/Director.h"
#include "run/Platform.h"

namespace {

stage::Size drawnSize(LabelBM* label) {
    if (!label) return stage::Size();
    return stage::Size(label->getWidth(), label->getHeight());
}

}  // namespace

void GUIGame::layOutHud() {
    if (!btnBack || !btnSound || !btnPause) return;
    stage::Director* director = stage::Director::getInstance();
    const stage::Size win = director->getVisibleSize();

    HudLayoutInput in;
    in.safe = director->getSafeAreaRect();
    in.score = drawnSize(lbScore);
    in.best = drawnSize(lbHigh);
    in.button = stage::Size(btnBack->getWidth(), btnBack->getHeight());
    const HudLayout out = ::layOutHud(in);

    btnBack->setPosition(out.back.x, out.back.y);
    btnSound->setPosition(out.sound.x, out.sound.y);
    btnPause->setPosition(out.pause.x, out.pause.y);
    if (lbScore) {
        lbScore->setScale(out.labelScale);
        lbScore->setPos(out.score.x, out.score.y);
    }
    if (lbHigh) {
        lbHigh->setScale(out.labelScale);
        lbHigh->setPos(out.best.x, out.best.y);
    }
    if (btnPlay) btnPlay->setPosition(win.width * 0.5f, win.height * 0.5f);
    if (btnPlay && btnDaily) {
        // Under the resume button, a third of a button's height apart.
        const float below = 0.5f * btnPlay->getHeight() + 0.5f * btnDaily->getHeight() + btnPlay->getHeight() / 3;
        btnDaily->setPosition(win.width * 0.5f, win.height * 0.5f - below);
    }
    placeHudBacking();
}

void GUIGame::onScreenResized() {
    const stage::Size win = stage::Director::getInstance()->getVisibleSize();
    if (backdrop) {
        backdrop->setWidth(win.width + 2 * kBackdropMargin);
        backdrop->setHeight(win.height + 2 * kBackdropMargin);
        backdrop->setPos(win.width * 0.5f, win.height * 0.5f);
    }
    if (!ball) return;
    layOutHud();
    // The run's column was laid out for fieldWidth: it stays centred.
    world->setPositionX((win.width - fieldWidth) * 0.5f);
    const stage::Platform* platform = stage::Director::getInstance()->getPlatform();
    const stage::Size frame = stage::Director::getInstance()->getFrameSize();
    if (platform && platform->isHandheld() && frame.width > frame.height) onPause();
}
