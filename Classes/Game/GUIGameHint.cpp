// The first-run hint: on a new install's first run (and again after three runs
// in a row that end at 0) a light mark rides the first ring's open quarter and
// a line under the ring says to tap when the gap is above the ball. It goes
// with the first star and never comes back once a run has scored.
#include <cmath>

#include "Circle.h"
#include "GUI/CScaleSprite.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUIGame.h"
#include "GameClient.h"
#include "GameTexts.h"
#include "action/FadeActions.h"
#include "action/Repeat.h"
#include "action/Sequence.h"
#include "io/UserDefault.h"
#include "run/Director.h"

namespace {

// The opening's middle, clockwise from straight down on the unturned ring
// (the open quarter runs from 90 to 180 degrees), and how far out the mark rides.
constexpr float kOpeningMiddle = 135;
constexpr float kMarkRadius = 0.86f;
constexpr float kMarkSize = 22;
constexpr stage::Color3B kMarkColor{255, 214, 90};
constexpr stage::Color3B kTextColor{214, 206, 255};
constexpr float kTextScale = 0.72f;
constexpr float kPi = 3.14159265f;

int storedHintRuns() { return stage::UserDefault::getInstance()->getIntegerForKey(GameClient::kSettingHintRuns, 0); }

}  // namespace

bool GUIGame::isHintDue() { return storedHintRuns() == 0; }

void GUIGame::prepareFirstRunHint() {
    if (hintText) return;
    // The splash's line again, over what to do about it: the splash goes by before it can be read.
    const std::string text = gameText(game_texts::kSplashHint) + "\n" + gameText(game_texts::kFirstRunHint);
    hintText = LabelBM::create(text.c_str(), kFontNormal80, kTextColor, stage::kLabelAutomaticWidth,
                               stage::TextAlignment::kCenter);
    if (!hintText) return;
    hintText->setScale(kTextScale);
    hintText->setVisible(false);
    // A child of the screen drawn next to the HUD's labels, so their font draws in one call;
    // it follows the moving layer itself.
    addChild(hintText);
}

void GUIGame::startFirstRunHint() {
    hintRing = nullptr;
    if (!isHintDue() || obstacles.empty()) {
        if (hintMark) hintMark->setVisible(false);
        if (hintText) hintText->setVisible(false);
        return;
    }
    hintRing = dynamic_cast<Circle*>(obstacles.front());
    if (!hintRing) return;
    if (!hintMark) {
        hintMark = Image::create(kBallPicture);
        if (hintMark) {
            hintMark->setWidth(kMarkSize);
            hintMark->setHeight(kMarkSize);
            hintMark->setColor(kMarkColor);
            world->addChild(hintMark, BaseEntity::kStarLayer);
            stage::Node* glow = hintMark->getImg() ? static_cast<stage::Node*>(hintMark->getImg()) : hintMark;
            glow->runAction(stage::RepeatForever::create(
                stage::Sequence::create(stage::FadeTo::create(0.45f, 190), stage::FadeTo::create(0.45f, 255))));
        }
    }
    if (hintMark) hintMark->setVisible(true);
    if (hintText) hintText->setVisible(true);
    updateFirstRunHint();
}

void GUIGame::updateFirstRunHint() {
    if (!hintRing) return;
    if (score > 0) {
        endFirstRunHint();
        return;
    }
    if (!hintMark) return;
    Image* ring = hintRing->getRing();
    // Clockwise from straight down by g, on the screen: (-sin g, -cos g).
    const float g = (kOpeningMiddle + ring->getRotation()) * kPi / 180;
    const float r = hintRing->getHeight() * kMarkRadius;
    hintMark->setPosition(ring->getPositionX() - r * std::sin(g), ring->getPositionY() - r * std::cos(g));
    if (hintText) {
        // Under the ring, over the ball's floor.
        const float ringBottom = hintRing->y - hintRing->getHeight() + world->getPositionY();
        hintText->setPos(ring->getPositionX() + world->getPositionX(),
                         ringBottom - hintText->getHeight() * kTextScale * 0.5f - 14);
    }
}

void GUIGame::endFirstRunHint() {
    hintRing = nullptr;
    if (hintMark) hintMark->setVisible(false);
    if (hintText) hintText->setVisible(false);
    stage::UserDefault* settings = stage::UserDefault::getInstance();
    const int runs = storedHintRuns();
    if (runs < 0) return;
    // Scored once: never again. Otherwise count the runs at 0 since it last showed.
    const int next = score > 0 ? -1 : (runs + 1) % kHintEveryZeroRuns;
    settings->setIntegerForKey(GameClient::kSettingHintRuns, next);
    settings->flushInBackground();
}
