#pragma once

#include <string>
#include <variant>
#include <vector>

#include "AssetWriter.h"
#include "Synth.h"

namespace assetgen {

// One voice of an effect: a note or a burst of noise.
using Voice = std::variant<Tone, Noise>;

// One effect of the game's sound table: its file and its design.
struct SoundEffect {
    std::string path;  // below the assets folder, e.g. "sounds/mobile/jump.mp3"
    // Its loudest sample once written (see the levels in SoundEffects.cpp).
    float peak = 0;
    float seconds = 0;          // the track's length
    std::vector<Voice> voices;  // mixed in this order

    // The voices mixed into a track of `seconds`, before fading and levelling.
    Track make() const;
};

// The game's effects: click, star, check, lose, move, win, turn, start, message,
// count-down and jump.
std::vector<SoundEffect> soundEffects();

// Synthesizes every effect and writes it as MP3.
bool writeSoundEffects(AssetWriter& writer);

}  // namespace assetgen
