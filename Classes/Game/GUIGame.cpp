#include "GUIGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Circle.h"
#include "DailyBoard.h"
#include "Data/GameUtility.h"
#include "Data/Utility.h"
#include "Effect/EffectMgr.h"
#include "Effect/ParticleEffect.h"
#include "GUI/BaseButton.h"
#include "GUI/BubbleBehavior.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUI/Toast.h"
#include "GUIDialog.h"
#include "GUIManager.h"
#include "GameClient.h"
#include "GameGlobals.h"
#include "GameTexts.h"
#include "Globals.h"
#include "MoveCircle.h"
#include "Platform/JNIUtils.h"
#include "Replay.h"
#include "ScreenUtils.h"
#include "Sound/GameSound.h"
#include "SpawnTable.h"
#include "action/CallFunc.h"
#include "action/DelayTime.h"
#include "action/JumpActions.h"
#include "action/MoveActions.h"
#include "action/Repeat.h"
#include "action/ScaleActions.h"
#include "action/Sequence.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "io/UserDefault.h"
#include "run/Director.h"
#include "scene/ParticleSystemQuad.h"
#include "scene/RenderTexture.h"

namespace {

stage::Size screenSize() { return stage::Director::getInstance()->getVisibleSize(); }

std::string particleFile(const char* name) { return std::string("particles/") + name + ".plist"; }

// U+2588 FULL BLOCK, which every font of the game has as a solid rectangle.
constexpr const char* kSolidBlock = "\xE2\x96\x88";
// How far the backing reaches past the sides and the top of the screen, so that
// its soft glyph edges and the end-of-run shake stay out of sight.
constexpr float kHudOverhang = 40;

void storeHighScore(int value) {
    // A replay is someone's run watched, not played: it leaves the stored best alone.
    if (Replay::shared()->isPlayingBack()) return;
    stage::UserDefault* settings = stage::UserDefault::getInstance();
    settings->setIntegerForKey(GameClient::kSettingHighScore, value);
    // A new best can come in any frame: the disk is written off the frame's thread.
    settings->flushInBackground();
}

}  // namespace

// --- life -------------------------------------------------------------------

GUIGame::GUIGame() {
    onEnter();
    setKeypadEnabled(true);
}

GUIGame::~GUIGame() {
    removeObstacles();
    BaseEntity::emptyImagePool();
    stage::releaseAndNull(hop);
    stage::releaseAndNull(shake);
}

void GUIGame::makeReusableActions() {
    if (!hop) {
        hop = stage::Sequence::create(stage::JumpBy::create(kHopSeconds, stage::Point(0, 0), kHopHeight, 1),
                                      stage::MoveBy::create(kSinkSeconds, stage::Point(0, -kSinkDistance)));
        hop->retain();
    }
    if (!shake) {
        // Each leg's end is drawn when the leg before it ends, as separate
        // actions made step by step would draw it. A function call-back: a
        // target call-back would retain this screen from its own action.
        std::vector<stage::FiniteTimeAction*> legs;
        for (int i = 0; i < kShakeSteps; ++i) {
            shakeLegs[i] = stage::MoveTo::create(kShakeSeconds, stage::Point());
            legs.push_back(shakeLegs[i]);
            legs.push_back(stage::CallFunc::create([this] { afterShakeStep(); }));
        }
        shake = stage::Sequence::create(legs);
        shake->retain();
    }
}

void GUIGame::removeObstacles() {
    for (BaseEntity* obstacle : obstacles) {
        obstacle->remove();
        delete obstacle;
    }
    obstacles.clear();
}

void GUIGame::initGUI() {
    // BaseGUI's entering step asks for initGUI, and entering from the
    // constructor would build the layout before the screen is ever shown.
    if (!getParent()) return;
    stage::log("INIT GUI LOADING *** ");
    // The sky at once, so the splash's fade into it is not broken by a black frame
    // while the layout waits.
    addBackdrop();
    runAction(stage::Sequence::create(stage::DelayTime::create(0.1f),
                                      stage::CallFunc::create(this, callfunc_selector(GUIGame::callBackSplash))));
}

void GUIGame::addBackdrop() {
    if (backdrop) return;
    const stage::Size win = screenSize();
    backdrop = Image::create(kBackdropPicture);
    if (!backdrop) return;
    backdrop->setWidth(win.width + 2 * kBackdropMargin);
    backdrop->setHeight(win.height + 2 * kBackdropMargin);
    backdrop->setPos(win.width * 0.5f, win.height * 0.5f);
    addChild(backdrop, -1);
}

void GUIGame::callBackSplash() {
    if (ball) return;
    makeReusableActions();
    preloadRunAssets();
    buildField();
    buildHud();
    newGame();
    setKeypadEnabled(true);
    Toast::makeToast(2, gameText(game_texts::kTapHint).c_str());
}

void GUIGame::preloadRunAssets() {
    // The bursts' files are read now; the first star or crash would read them inside its frame.
    for (const char* name : {kExplosionParticles, kStarParticles})
        stage::ParticleSystem::preloadFile(particleFile(name));
    // Dots for two dotted obstacles on the screen at once, and the rings of a
    // screen of ring obstacles, made now rather than at their spawn.
    BaseEntity::prepareImages(BaseEntity::kDotPicture, 2 * MoveCircle::kDotCount);
    BaseEntity::prepareImages(Circle::kPicture, Circle::kPooledRings);
    // And the end dialog's widgets and the pictures of its buttons, which the
    // end of the first run would build and decode.
    if (GUIDialog* dialog = GUIManager::getInstance()->guiDialog) dialog->prepare();
    for (const char* picture : {kNewGamePicture, kSharePicture})
        Utility().createTexture(ScreenUtils::fileFull(picture).c_str());
}

void GUIGame::buildField() {
    const float w = screenSize().width;
    world = stage::Node::create();
    addChild(world);
    score = 0;
    shakeCount = 0;
    runsSinceAd = 0;

    ball = Image::create(kBallPicture);
    ball->setWidth(kBallSize);
    ball->setHeight(kBallSize);
    ball->setPos(w * 0.5f, 200);
    ball->setColor(stage::Color3B{200, 200, 200});
    world->addChild(ball, BaseEntity::kDotLayer);
    // The obstacles' hit tests read the ball's diameter from this global.
    WIDTH = kBallSize;
    gameState = kPlaying;

    star = Image::create(kStarPicture);
    world->addChild(star, BaseEntity::kStarLayer);
    star->setPos(w * 0.5f, w * 0.5f);
}

void GUIGame::buildHud() {
    // Before the labels, so that the backing and the labels are drawn one after the other.
    hudBacking = makeHudBlock(kHudBackingColor, kHudBackingOpacity);
    hudEdge = makeHudBlock(kHudEdgeColor, kHudEdgeOpacity);
    const std::string scoreText = gameText(game_texts::kScore) + "0";
    lbScore =
        LabelBM::create(scoreText.c_str(), kFontNormal80, stage::kLabelAutomaticWidth, stage::TextAlignment::kCenter);
    if (lbScore) {
        addChild(lbScore);
        lbScore->setAnchorPoint(stage::Point(0, 0.5f));
    }
    const std::string high = gameText(game_texts::kHigh) + GameUtility::toString(game ? game->highScore : 0);
    lbHigh = LabelBM::create(high.c_str(), kFontNormal80, stage::kLabelAutomaticWidth, stage::TextAlignment::kCenter);
    if (lbHigh) {
        addChild(lbHigh);
        lbHigh->setAnchorPoint(stage::Point(0, 0.5f));
    }
    prepareFirstRunHint();

    btnBack = addButton(kBtnBack, kBackPicture, new BubbleBehavior(), nullptr);
    btnSound = addButton(kBtnSound, kSoundOnPicture, new BubbleBehavior(), nullptr);
    btnSound->image->setImage(!game || game->musicOn ? kSoundOnPicture : kSoundOffPicture);
    btnPause = addButton(kBtnPause, kPausePicture, new BubbleBehavior(), nullptr);
    btnPlay = addButton(kBtnPlay, kPlayPicture, new BubbleBehavior(), nullptr);
    btnPlay->setVisible(false);
    btnDaily = addButton(kBtnDaily, kNewGamePicture, new BubbleBehavior(), nullptr);
    if (btnDaily) {
        // On the picture's middle, which is its node's origin; it shrinks with the picture.
        btnDaily->setText(gameText(game_texts::kDaily).c_str(), kFontNormal80, stage::Point(0, 0));
        btnDaily->image->setWidth(btnDaily->getWidth() * kDailyButtonScale);
        btnDaily->image->setHeight(btnDaily->getHeight() * kDailyButtonScale);
        btnDaily->setVisible(false);
    }
    layOutHud();
}

// --- input ------------------------------------------------------------------

void GUIGame::keyBackClicked() {
    if (game) game->endGame();
}

bool GUIGame::onTouchBegan(stage::Touch* touch) {
    if (coveredByStack) return false;
    return BaseGUI::onTouchBegan(touch);
}

void GUIGame::onTouchEnded(stage::Touch* touch) {
    // A touch that released a button did what the button does, nothing more:
    // the resume button's touch must not also make the ball hop.
    if (endTouch(touch)) return;
    if (touch->getLocation().y > screenSize().height * kButtonBarFraction) return;
    hopBall();
}

void GUIGame::hopBall(bool fromReplay) {
    if (gameState != kPlaying || !ball) return;
    if (!fromReplay && Replay::shared()->isPlayingBack()) return;
    ball->cleanup();
    move();
    GameSound::playClick();
    ball->runAction(hop);
    Replay::shared()->onHop(ball->getPositionX(), ball->getPositionY());
}

void GUIGame::resume(bool fromReplay) {
    if (gameState != kPaused) return;
    if (!fromReplay && Replay::shared()->isPlayingBack()) return;
    gameState = kPlaying;
    if (btnPlay) btnPlay->setVisible(false);
    if (btnDaily) btnDaily->setVisible(false);
    Replay::shared()->onPauseToggle();
}

void GUIGame::playDaily() {
    if (Replay::shared()->isPlayingBack() || !ball) return;
    if (btnPlay) btnPlay->setVisible(false);
    if (btnDaily) btnDaily->setVisible(false);
    Replay::shared()->queueDailyBoard();
    newGame();
}

void GUIGame::onButtonRelease(int id, stage::Touch*) {
    GameSound::playClick();
    switch (id) {
        case kBtnBack:
            if (game) game->endGame();
            break;
        case kBtnSound: toggleSound(); break;
        case kBtnPause: onPause(); break;
        case kBtnPlay: resume(); break;
        case kBtnDaily: playDaily(); break;
        default: break;
    }
}

void GUIGame::toggleSound() {
    if (!game) return;
    game->musicOn = !game->musicOn;
    btnSound->image->setImage(game->musicOn ? kSoundOnPicture : kSoundOffPicture);
    stage::UserDefault* settings = stage::UserDefault::getInstance();
    settings->setBoolForKey(GameClient::kSettingMusic, game->musicOn);
    settings->flush();
}

void GUIGame::onPause(bool fromReplay) {
    if (gameState != kPlaying) return;
    if (!fromReplay && Replay::shared()->isPlayingBack()) return;
    if (btnPlay) btnPlay->setVisible(true);
    if (btnDaily) btnDaily->setVisible(true);
    gameState = kPaused;
    if (ball) ball->cleanup();
    Replay::shared()->onPauseToggle();
}

// --- score and effects ----------------------------------------------------------

int GUIGame::bestOfRun() const {
    Replay* replay = Replay::shared();
    if (replay->isDaily()) return dailyBest;
    if (runIsPlayback) return playbackBest;
    return game ? game->highScore : 0;
}

void GUIGame::raiseBestOfRun(int value) {
    if (Replay::shared()->isDaily()) {
        // The day's best is read again as each run starts.
        dailyBest = value;
        // A replay is someone's run watched, not played: it leaves the kept best alone.
        if (!Replay::shared()->isPlayingBack()) daily_board::offer(Replay::shared()->getDailyDay(), value);
        return;
    }
    // Raised in the player's best, even only in memory, a watched run would
    // keep the player's next own run that beat their best but not the
    // replay's score from being kept.
    if (runIsPlayback) {
        playbackBest = value;
        return;
    }
    if (game) game->highScore = value;
    storeHighScore(value);
}

void GUIGame::showBestOfRun() {
    if (!lbHigh) return;
    const bool daily = Replay::shared()->isDaily();
    const std::string text =
        gameText(daily ? game_texts::kDailyBest : game_texts::kHigh) + GameUtility::toString(bestOfRun());
    lbHigh->setText(text.c_str());
}

void GUIGame::updateScore() {
    if (lbScore) lbScore->setText((gameText(game_texts::kScore) + GameUtility::toString(score)).c_str());
    if (score > bestOfRun()) {
        raiseBestOfRun(score);
        showBestOfRun();
    }
    layOutHud();
}

LabelBM* GUIGame::makeHudBlock(const stage::Color3B& color, uint8_t opacity) {
    LabelBM* block = LabelBM::create(kSolidBlock, kFontNormal80);
    if (!block) return nullptr;
    if (block->getGlyphCount() != 1) {
        stage::logAt(stage::LogLevel::kWarning, "the HUD font has no solid block");
        return nullptr;
    }
    block->setAnchorPoint(stage::Point(0, 0));
    block->setColor(color);
    block->setOpacity(opacity);
    addChild(block);
    return block;
}

namespace {

// Stretches a one-glyph block label so that the solid inside of its glyph covers
// the rectangle (left, bottom)..(right, top) of its parent.
void stretchBlock(LabelBM* block, float left, float bottom, float right, float top) {
    if (!block) return;
    const stage::Quad& q = block->getGlyphQuad(0);
    // The glyph's outermost texels are its anti-aliased edge: stretch only the inside.
    constexpr float kEdge = 1.5f;
    const float x0 = std::min(q.bl.x, q.tl.x) + kEdge, x1 = std::max(q.br.x, q.tr.x) - kEdge;
    const float y0 = std::min(q.bl.y, q.br.y) + kEdge, y1 = std::max(q.tl.y, q.tr.y) - kEdge;
    if (x1 <= x0 || y1 <= y0) return;
    const float sx = (right - left) / (x1 - x0), sy = (top - bottom) / (y1 - y0);
    block->setScaleX(sx);
    block->setScaleY(sy);
    block->setPosition(left - x0 * sx, bottom - y0 * sy);
}

float bottomOf(const stage::Node* node, float height) {
    return node->getPositionY() - node->getAnchorPoint().y * height;
}

}  // namespace

void GUIGame::placeHudBacking() {
    const stage::Size win = screenSize();
    float lowest = win.height;
    if (lbScore) lowest = std::min(lowest, bottomOf(lbScore, lbScore->getHeight() * lbScore->getScale()));
    if (lbHigh) lowest = std::min(lowest, bottomOf(lbHigh, lbHigh->getHeight() * lbHigh->getScale()));
    // Buttons are placed by their centre.
    for (const BaseButton* button : {btnBack, btnSound, btnPause}) {
        if (button) lowest = std::min(lowest, button->getPositionY() - button->getHeight() * 0.5f);
    }
    hudBottom = lowest - kHudPadding;
    stretchBlock(hudBacking, -kHudOverhang, hudBottom, win.width + kHudOverhang, win.height + kHudOverhang);
    stretchBlock(hudEdge, -kHudOverhang, hudBottom - kHudEdgeHeight, win.width + kHudOverhang, hudBottom);
}

void GUIGame::playParticle(float x, float y, const char* name) {
    if (!effectMgr) return;
    const std::string path = particleFile(name);
    ParticleEffect* effect = effectMgr->addParticleEffect(path, stage::Point(x, y), world, 0);
    if (effect && effect->particles) effect->particles->setBlendAdditive(false);
}

void GUIGame::effectMove() {
    makeReusableActions();
    // A run that ends while the last shake still runs starts it over.
    if (shake->getTarget()) stopAction(shake);
    shakeCount = 0;
    nextShakeLeg();
    runAction(shake);
}

void GUIGame::nextShakeLeg() {
    const float r1 = GameUtility::getRandom();
    const float r2 = GameUtility::getRandom();
    const float r3 = GameUtility::getRandom();
    const float r4 = GameUtility::getRandom();
    const float dx = (r1 > 0.5f ? 1.0f : -1.0f) * r2 * kShakeReach;
    const float dy = (r3 > 0.5f ? 1.0f : -1.0f) * r4 * kShakeReach;
    stage::log("DX %f DY %f ", dx, dy);
    shakeLegs[shakeCount]->setEndPosition(stage::Point(dx, dy));
    ++shakeCount;
}

void GUIGame::afterShakeStep() {
    if (shakeCount < kShakeSteps) {
        nextShakeLeg();
    } else {
        finishEffectMove();
    }
}

void GUIGame::finishEffectMove() { setPosition(0, 0); }

// --- runs -----------------------------------------------------------------------

void GUIGame::endGame() {
    if (!ball) return;
    gameState = kRunOver;
    endFirstRunHint();
    ball->cleanup();
    playParticle(ball->getPositionX(), ball->getPositionY(), kExplosionParticles);
    ball->setVisible(false);

    effectMove();

    const int best = bestOfRun();
    GUIDialog* dialog = GUIManager::getInstance()->guiDialog;
    // The buttons' pictures are plain plates; their words come from the strings files.
    const std::string newGame = gameText(game_texts::kNewGame);
    const std::string share = gameText(game_texts::kShare);
    if (score < best) {
        const std::string text = gameText(game_texts::kGameOverScore) + GameUtility::toString(score);
        dialog->showGUI(text.c_str(), okEndFunction, false, cancelEndFunction, kNewGamePicture, kSharePicture,
                        newGame.c_str(), share.c_str());
        GameSound::playLose();
    } else {
        GameSound::playWin();
        const std::string text = gameText(game_texts::kGameOverHighscore) + GameUtility::toString(score);
        dialog->showGUI(text.c_str(), okEndFunction, false, cancelEndFunction, kNewGamePicture, kSharePicture,
                        newGame.c_str(), share.c_str());
        raiseBestOfRun(score);
    }

    ++runsSinceAd;
    const float r = GameUtility::getRandom();
    if (runsSinceAd > 3 + 3 * r) {
        JNIUtils::showAdsFull();
        runsSinceAd = 0;
    }
}

void GUIGame::newGame() {
    const stage::Size win = screenSize();
    const float w = win.width;
    const float h = win.height;

    // The run's record starts before anything of the run draws from the random source.
    Replay* replay = Replay::shared();
    const bool wasDaily = replay->isDaily();
    const bool wasPlayback = runIsPlayback;
    replay->onNewGame(this);
    runIsPlayback = replay->isPlayingBack();
    playbackBest = game ? game->highScore : 0;
    if (replay->isDaily()) dailyBest = daily_board::bestOf(replay->getDailyDay());
    if (replay->isDaily() || wasDaily || wasPlayback) showBestOfRun();
    score = 0;
    updateScore();
    fieldWidth = w;
    ball->cleanup();
    ball->setPos(w * 0.5f, kBallStartY);
    ball->setVisible(true);
    world->setPosition(0, 0);
    removeObstacles();

    auto* lower = new Circle();
    lower->addToParent(world);
    lower->init(w * 0.5f, h * 0.45f, 0, w * 0.35f, 2, 4);
    obstacles.push_back(lower);
    auto* upper = new Circle();
    upper->addToParent(world);
    upper->init(w * 0.5f, h * 0.8f, 0, w * 0.35f, 2, 4);
    obstacles.push_back(upper);

    gameState = kPlaying;
    star->setPositionY(0);
    star->setVisible(false);
    // Its pulse sets its size to catch: every run starts it at the same point.
    startStarPulse();
    updateStar();
    startFirstRunHint();
}

void GUIGame::startStarPulse() {
    star->stopAllActions();
    star->setScale(1.0f);
    star->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::ScaleTo::create(0.5f, 1.2f), stage::ScaleTo::create(0.5f, 1.0f))));
}

void GUIGame::callbackCompleteEndGame() { GUIManager::getInstance()->removeAllGui(); }

// --- the play loop -----------------------------------------------------------------

void GUIGame::update() {
    if (!ball || gameState != kPlaying) return;
    updateFirstRunHint();
    if (!holdOrLoseBall()) return;
    if (obstacles.empty()) return;
    scrollWithBall();
    // GameClient::update stores the frame's time step just before it calls here.
    const float dt = game ? game->deltaTime : 0;
    const float ballX = ball->getPositionX();
    const float ballY = ball->getPositionY();
    moveObstacles(dt, ballX, ballY);
    if (gameState != kPlaying) return;
    catchStar(ballX, ballY);
}

bool GUIGame::holdOrLoseBall() {
    const float h = screenSize().height;
    if (score == 0) {
        if (ball->getPositionY() < h * kFloorFraction) {
            ball->cleanup();
            ball->setPositionY(h * kFloorFraction);
            return false;
        }
    } else if (ball->getPositionY() + world->getPositionY() < 0) {
        endGame();
        return false;
    }
    return true;
}

void GUIGame::scrollWithBall() {
    const float h = screenSize().height;
    if (ball->getPositionY() + world->getPositionY() <= h * 0.5f) return;
    world->setPositionY(h * 0.5f - ball->getPositionY());
    spawnAboveLast();
    dropBelowScreen();
}

void GUIGame::spawnAboveLast() {
    const stage::Size win = screenSize();
    BaseEntity* last = obstacles.back();
    const float lastTop = last->y + last->getHeight() + world->getPositionY();
    stage::log("LAST DIS %f %f ", lastTop, win.height);
    if (lastTop >= win.height) return;
    const int k = SpawnTable::rowForDraw(GameUtility::getRandom());
    stage::log("LAST ENTITY %f %f %i", last->y, last->getHeight(), k);
    BaseEntity* added = makeObstacle(k);
    obstacles.push_back(added);
    BaseEntity* prev = obstacles[obstacles.size() - 2];
    added->setY(prev->y + prev->getHeight() + fieldWidth * kGapFraction + added->getHeight());
    updateStar();
}

void GUIGame::dropBelowScreen() {
    const float w = fieldWidth;
    const float worldY = world->getPositionY();
    // One pass, keeping the order of those that stay.
    size_t kept = 0;
    for (size_t i = 0; i < obstacles.size(); ++i) {
        BaseEntity* obstacle = obstacles[i];
        if (obstacle->y + worldY < -w * kDropFraction) {
            if (obstacle == hintRing) hintRing = nullptr;
            obstacle->remove();
            delete obstacle;
        } else {
            obstacles[kept++] = obstacle;
        }
    }
    obstacles.resize(kept);
}

void GUIGame::moveObstacles(float dt, float ballX, float ballY) {
    for (BaseEntity* obstacle : obstacles) {
        obstacle->update(dt);
        // Every obstacle moves on, but a run ends once: a ball touching two
        // obstacles in one frame must not count two runs.
        if (gameState == kPlaying && obstacle->checkHit(ballX, ballY)) endGame();
    }
}

void GUIGame::catchStar(float ballX, float ballY) {
    if (!star->isVisible()) return;
    const float dx = star->getPositionX() - ballX;
    const float dy = star->getPositionY() - ballY;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (!(star->getRealWidth() * 0.5f + ball->getRealWidth() * 0.5f > d)) return;
    star->setVisible(false);
    playParticle(star->getPositionX(), star->getPositionY(), kStarParticles);
    GameSound::playEat();
    updateStar();
    ++score;
    updateScore();
}

void GUIGame::updateStar() {
    if (obstacles.size() < 2) return;
    BaseEntity* prev = obstacles[obstacles.size() - 2];
    if (star->getPositionY() > prev->y || star->isVisible()) return;
    star->setPositionY(prev->y + prev->getHeight() + fieldWidth * kStarLiftFraction);
    star->setVisible(true);
}

BaseEntity* GUIGame::makeObstacle(int k) { return SpawnTable::make(k, world, fieldWidth); }

// --- the end dialog's buttons ----------------------------------------------------------

void okEndFunction() { GUIManager::getInstance()->guiGame->newGame(); }

void cancelEndFunction() {
    constexpr float kShareFailedToastSeconds = 3;
    // The picture is of the run being shared, its score on the screen, so it is
    // taken before the new run clears the board.
    const bool saved = game && game->takeScreenshot();
    GUIManager::getInstance()->guiGame->newGame();
    if (!saved) {
        // A full or read-only disk: an older picture under the same name is not
        // this run's, so nothing is handed on, and the player is told.
        std::remove(stage::RenderTexture::pathForSaving(GameClient::kScreenshotFile).c_str());
        stage::logAt(stage::LogLevel::kWarning, "SHARE: the picture could not be saved; nothing shared");
        Toast::makeToast(kShareFailedToastSeconds, gameText(game_texts::kShareFailed).c_str());
        return;
    }
    JNIUtils::shareFacebook();
    stage::log("SHARE ");
}
