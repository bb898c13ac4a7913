#pragma once

#include "AssetWriter.h"
#include "Synth.h"

namespace assetgen {

// The introduction tune: eight bars in C major at 140 beats a minute (about 13.7 s),
// pad, bass, bell melody and light drums; the end runs into the start, so it loops.
Track makeIntroMusic();

// Writes it as "sound/music/music_introduction.mp3" (mono, 44.1 kHz, 112 kbps).
bool writeIntroMusic(AssetWriter& writer);

}  // namespace assetgen
