/*
 * Maps each game event to a fixed sound file and plays it through the shared CSound. loadSound
 * preloads the table, while a play passes two gates in turn: the installed switch here, then
 * CSound's own effects switch. The stored setting read into isSound takes no part in that
 * decision.
 */
#include "GameSound.h"

#include "CSound.h"
#include "io/UserDefault.h"

bool isSound = true;

namespace {

GameSound::SoundSwitch soundSwitch = nullptr;

// The values index kEffects, so both lists must keep one order: kMove is 4 and picks the fifth
// path, move.mp3. An entry inserted in just one of them shifts the sounds after it.
enum Effect { kClick, kEat, kCheck, kLose, kMove, kWin, kMyTurn, kStartGame, kMessage, kCountDown, kJump };

}  // namespace

const char* const GameSound::kEffects[] = {
    "sounds/mobile/ButtonClick.mp3",   "sounds/mobile/Pass.mp3",      "sounds/mobile/checked.mp3",
    "sounds/mobile/Lose.mp3",          "sounds/mobile/move.mp3",      "sounds/mobile/Win.mp3",
    "sounds/mobile/myTurn.mp3",        "sounds/mobile/StartGame.mp3", "sounds/mobile/message.mp3",
    "sounds/mobile/TimeCountDown.mp3", "sounds/mobile/jump.mp3",
};

const int GameSound::kEffectCount = static_cast<int>(sizeof(kEffects) / sizeof(kEffects[0]));

void GameSound::loadSound() {
    isSound = stage::UserDefault::getInstance()->getBoolForKey(kSettingGameSound, true);
    for (int i = 0; i < kEffectCount; ++i) CSound::shared()->preloadEffect(kEffects[i]);
}

void GameSound::setSoundSwitch(SoundSwitch on) { soundSwitch = on; }

void GameSound::playSound(const char* path) {
    // The null test comes first, so a play before setSoundSwitch is silent.
    if (soundSwitch && soundSwitch()) CSound::shared()->playEffect(path, false);
}

void GameSound::playClick() { playSound(kEffects[kClick]); }
void GameSound::playEat() { playSound(kEffects[kEat]); }
void GameSound::playCheck() { playSound(kEffects[kCheck]); }
void GameSound::playLose() { playSound(kEffects[kLose]); }
void GameSound::playMove() { playSound(kEffects[kMove]); }
void GameSound::playWin() { playSound(kEffects[kWin]); }
void GameSound::playMyTurn() { playSound(kEffects[kMyTurn]); }
void GameSound::playStartGame() { playSound(kEffects[kStartGame]); }
void GameSound::playMessage() { playSound(kEffects[kMessage]); }
void GameSound::playCountDown() { playSound(kEffects[kCountDown]); }
void GameSound::playJump() { playSound(kEffects[kJump]); }
