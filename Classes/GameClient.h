#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"

class PlayerInfo;
class TavAnimation;

// The game-wide object, one for the life of the process (the global `game`,
// made by the launch handler): starts the services and the first screen, keeps
// the two settings of the game, drives the frame update, rebuilds the shader
// programs after a return to the foreground and takes the share screenshot.
// Main thread only.
class GameClient : public stage::Ref {
public:
    // Settings keys: the best score (integer, default 0) and the game's sound
    // switch (Boolean, default true).
    static constexpr const char* kSettingHighScore = "highscore";
    static constexpr const char* kSettingMusic = "music";
    // The language of the texts: "en" (default), "vi" or "id".
    static constexpr const char* kSettingLanguage = "language";
    // The first-run hint: -1 once a run has scored, else the runs at 0 since it last showed.
    static constexpr const char* kSettingHintRuns = "hint_runs";
    // Shader cache keys of the image programs, and their files (one vertex shader for all).
    static constexpr const char* kShaderGrayProgram = "kShaderGrayProgram";
    static constexpr const char* kShaderNormal = "kShaderNormal";
    static constexpr const char* kShaderLighter = "kShaderLighter";
    static constexpr const char* kShaderVertexFile = "shaders/shaderGray.vsh";
    static constexpr const char* kShaderGrayFile = "shaders/shaderGray.fsh";
    static constexpr const char* kShaderNormalFile = "shaders/shaderNormal.fsh";
    static constexpr const char* kShaderLighterFile = "shaders/shaderLighter.fsh";
    // The screenshot's file name in the writable folder.
    static constexpr const char* kScreenshotFile = "qorvandel.png";

    // Empty cowList; observes the foreground notification (listenBackToForeground);
    // installs GameSound's switch (musicOn of `game`).
    // The creator owns the one reference.
    GameClient();
    // Stops observing. (The app never ends it; tests do.)
    ~GameClient() override;

    // True; nothing else.
    bool onLaunched();
    // Seeds the 48-bit random generator with the time, then Engine::init,
    // loadShaders and initGame. Needs mainScene.
    void init();
    // Reads the settings into highScore and musicOn and the language of the
    // texts (an unknown code is English), zeroes deltaTime,
    // preloads the game's sounds, then shows the splash screen (GUIManager) on
    // layer 2 with its backdrop. playerInfo is a fresh record with status 1.
    void initGame();
    // Makes the three image programs from their files and registers them under
    // their keys, replacing what was there. They are linked at once when a
    // renderer is attached to the director (graphics are up), else on first use.
    void loadShaders();
    // Foreground notification handler: loadShaders (the argument is not used).
    void listenBackToForeground(stage::Ref* sender);
    // The window's new shape or safe area: each screen fits itself to it.
    void listenFrameResized(stage::Ref* sender);
    // Per frame: stores dt in deltaTime, then runs the play screen's update
    // while it is initialised and visible.
    void update(float dt) override;

    // Going to the background: the sound service pauses the music, and the
    // play screen pauses once it is initialised.
    void onEnterBackground();
    // Back in the foreground: the sound service resumes the music if it is on.
    void onEnterForeground();
    void onPause() {}
    void onResume() {}

    // Draws the running scene into a target of the director's window size,
    // cleared first to the renderer's backdrop made opaque, and saves it as
    // kScreenshotFile in the writable folder. False (and one log line) without
    // a renderer or running scene, or when saving fails.
    bool takeScreenshot();
    // Ends the director, so the app quits.
    void endGame();
    // Decimal n capped at 999999, padded on the left with "0" to six characters.
    static std::string standartNum(int n);
    // Writes musicOn under kSettingMusic and flushes the settings store.
    void savePreference();

    // Touchable animation nodes, read by the input handler; empty in this game.
    std::vector<TavAnimation*> cowList;
    // Length of the last frame, seconds; 0 until the first frame.
    float deltaTime = 0;
    // Best score, from kSettingHighScore.
    int highScore = 0;
    // The game's sound switch, from kSettingMusic. Despite its name it gates
    // the sound effects (GameSound asks it before each one); the music has its
    // own switch in CSound.
    bool musicOn = true;
    // The player's record; owned. Null until initGame makes it.
    PlayerInfo* playerInfo = nullptr;
};
