#include "GameClient.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "Data/LocalizedString.h"
#include "EngineInit.h"
#include "GUIDialog.h"
#include "GUIGame.h"
#include "GUILoading.h"
#include "GUIManager.h"
#include "Globals.h"
#include "Model/PlayerInfo.h"
#include "Sound/CSound.h"
#include "Sound/GameSound.h"
#include "base/Log.h"
#include "io/UserDefault.h"
#include "render/GLProgram.h"
#include "render/Renderer.h"
#include "render/ShaderCache.h"
#include "run/Director.h"
#include "run/NotificationCenter.h"
#include "scene/RenderTexture.h"
#include "scene/Scene.h"

namespace {

// One row per image program; the vertex shader is not listed because loadShaders uses the same one
// for all rows.
struct ShaderFiles {
    const char* key;
    const char* fragmentFile;
};

// In registration order: gray, normal, lighter.
const ShaderFiles kShaders[] = {
    {GameClient::kShaderGrayProgram, GameClient::kShaderGrayFile},
    {GameClient::kShaderNormal, GameClient::kShaderNormalFile},
    {GameClient::kShaderLighter, GameClient::kShaderLighterFile},
};

// The switch the sound effects obey: musicOn of the app's game object (named
// after its settings key "music", it gates the effects, not the music).
bool gameSoundOn() { return game && game->musicOn; }

}  // namespace

GameClient::GameClient() {
    GameSound::setSoundSwitch(gameSoundOn);
    stage::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(GameClient::listenBackToForeground),
                                                          stage::Director::kEventComeToForeground);
    stage::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(GameClient::listenFrameResized),
                                                          stage::Director::kEventFrameResized);
}

GameClient::~GameClient() {
    // Unsubscribing here keeps a later notification from calling into a deleted object.
    stage::NotificationCenter::getInstance()->removeAllObservers(this);
    delete playerInfo;
}

bool GameClient::onLaunched() { return true; }

void GameClient::init() {
    // Seeding comes first, so any drand48-family draw made during the rest of start-up already
    // depends on the time.
    srand48(static_cast<long>(time(nullptr)));
    Engine::init();
    loadShaders();
    initGame();
}

void GameClient::initGame() {
    stage::UserDefault* settings = stage::UserDefault::getInstance();
    highScore = settings->getIntegerForKey(kSettingHighScore, 0);
    musicOn = settings->getBoolForKey(kSettingMusic, true);
    const int chosen = languageForCode(settings->getStringForKey(kSettingLanguage, "en"));
    // A negative result marks a code that is not known, for which English is used.
    setLanguage(chosen < 0 ? kLanguageEnglish : chosen);
    deltaTime = 0;
    GameSound::loadSound();
    playerInfo = new PlayerInfo();
    playerInfo->status = 1;
    GUIManager* screens = GUIManager::getInstance();
    // Shown last, once the settings, sounds and player record are in place for the screen to use.
    screens->showGui(screens->guiLoading, nullptr, true);
}

void GameClient::loadShaders() {
    stage::ShaderCache* cache = stage::ShaderCache::getInstance();
    for (const ShaderFiles& shader : kShaders) {
        // The program binds a_position to slot 0 and a_texCoord to slot 2 when it
        // links, and sets its sampler then; the renderer sets the matrix per draw.
        // It links the first time an image draws with it: the play screen's
        // pictures draw with the engine's own program, so a program no image
        // switches to costs the driver neither a compile nor its memory.
        stage::GLProgram* program = stage::GLProgram::createWithFiles(kShaderVertexFile, shader.fragmentFile);
        if (!program) continue;
        cache->addProgram(program, shader.key);
    }
}

void GameClient::listenBackToForeground(stage::Ref*) { loadShaders(); }

void GameClient::listenFrameResized(stage::Ref*) {
    GUIManager* screens = GUIManager::getInstance();
    if (screens->guiLoading) screens->guiLoading->onScreenResized();
    if (screens->guiGame) screens->guiGame->onScreenResized();
    if (screens->guiDialog) screens->guiDialog->onScreenResized();
}

void GameClient::update(float dt) {
    // Stored before the play screen runs, because play->update() takes no argument and code
    // reading deltaTime during that call must find this frame's length.
    deltaTime = dt;
    GUIGame* play = GUIManager::getInstance()->guiGame;
    if (play && play->isInitted() && play->isVisible()) play->update();
}

void GameClient::onEnterBackground() {
    CSound::shared()->onEnterBackground();
    GUIGame* play = GUIManager::getInstance()->guiGame;
    // Visibility is not tested here, unlike in update, so an initialised play screen is paused
    // even while hidden.
    if (play && play->isInitted()) play->onPause();
}

// Only the sound is resumed; the play screen is not told to continue from here.
void GameClient::onEnterForeground() { CSound::shared()->onResumeFromBackground(); }

bool GameClient::takeScreenshot() {
    stage::Director* director = stage::Director::getInstance();
    stage::Renderer* renderer = director->getRenderer();
    stage::Scene* scene = director->getRunningScene();
    if (!renderer || !scene) {
        stage::logAt(stage::LogLevel::kWarning, "takeScreenshot: no renderer or no running scene");
        return false;
    }
    // The window's whole pixels: cutting the size to whole design units lost
    // the last row wherever a unit is not a whole number of pixels (1170 x 2532
    // gave 1170 x 2531). The size sits a hair under the last pixel's edge so that
    // the target's rounding up lands on it and not one past it.
    const stage::Size win = director->getWinSize();
    const float scaleX = director->getScaleX(), scaleY = director->getScaleY();
    // A size already in whole units and whole pixels (480 x 800 at any whole
    // density) is kept exactly, so such a picture is drawn as it always was.
    auto wholePixels = [](float units, float scale) {
        const float pixels = std::max(1.0f, std::round(units * scale));
        if (units == std::floor(units) && std::fabs(units * scale - pixels) < 1e-3f) return units;
        return scale > 0 ? (pixels - 0.01f) / scale : units;
    };
    const stage::Size size(wholePixels(win.width, scaleX), wholePixels(win.height, scaleY));
    // A new target holds nothing, not even alpha: without the window's own
    // opaque backdrop the picture would be see-through wherever the scene
    // draws no opaque pixel.
    stage::Color4F backdrop = renderer->getClearColor();
    backdrop.a = 1;
    const stage::Image picture = stage::RenderTexture::captureScene(*renderer, scene, size, backdrop);
    if (picture.isEmpty()) return false;
    return picture.saveToPNG(stage::RenderTexture::pathForSaving(kScreenshotFile));
}

void GameClient::endGame() {
    stage::log("###### END GAME **  1");
    stage::log("###### END GAME **  2");
    stage::Director::getInstance()->end();
    stage::log("###### END GAME **  3");
}

std::string GameClient::standartNum(int n) {
    // Capping keeps the text at six characters: 1234567 becomes "999999", while 42 passes through
    // and is padded to "000042".
    const int m = n < 1000000 ? n : 999999;
    std::string text = std::to_string(m);
    while (text.size() < 6) text.insert(0, "0");
    return text;
}

void GameClient::savePreference() {
    stage::UserDefault* settings = stage::UserDefault::getInstance();
    settings->setBoolForKey(kSettingMusic, musicOn);
    // Flushed at once, so the choice doesn't wait for some later write of the store.
    settings->flush();
}
