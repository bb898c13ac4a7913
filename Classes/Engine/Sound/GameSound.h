#pragma once

// The settings key read into `isSound` by GameSound::loadSound (Boolean, default true).
constexpr const char* kSettingGameSound = "sound";

// The stored "sound" setting as read at start-up. Nothing reads it (the
// effects obey the game's switch instead); kept as the published global.
extern bool isSound;

// The game's fixed table of sound effects, one play operation per effect. Every
// play obeys the game's own sound switch (GameClient::musicOn) and then the
// effects switch of CSound.
class GameSound {
public:
    GameSound() = default;
    ~GameSound() = default;

    // Reads "sound" into isSound and preloads every effect of the table, in table order.
    static void loadSound();
    // The game's own sound switch, asked before every effect; the game installs
    // it when it is made. Without one no effect plays.
    using SoundSwitch = bool (*)();
    static void setSoundSwitch(SoundSwitch on);
    // Plays the effect through CSound when the switch says so; nothing otherwise.
    static void playSound(const char* path);

    static void playClick();
    static void playEat();
    static void playCheck();
    static void playLose();
    static void playMove();
    static void playWin();
    static void playMyTurn();
    static void playStartGame();
    static void playMessage();
    static void playCountDown();
    static void playJump();

    // The effect files in table order, and how many there are.
    static const char* const kEffects[];
    static const int kEffectCount;
};
