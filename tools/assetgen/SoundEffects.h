#pragma once

#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Synth.h"

namespace assetgen {

// One effect of the game's sound table: its file and how it is made.
struct SoundEffect {
    std::string path;  // below the assets folder, e.g. "sounds/mobile/jump.mp3"
    Track (*make)();
    // Its loudest sample once written (see the levels in SoundEffects.cpp).
    float peak;
};

// The game's effects: click, star, check, lose, move, win, turn, start, message,
// count-down and jump.
std::vector<SoundEffect> soundEffects();

// Synthesizes every effect and writes it as MP3.
bool writeSoundEffects(AssetWriter& writer);

}  // namespace assetgen
