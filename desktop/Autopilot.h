#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "run/Platform.h"

class BaseEntity;
class GUIGame;

// Plays the game the way a careful player does, from outside, through touches
// only: each frame it picks the highest height to hover at (tapping whenever
// the ball is below it) that a look ahead says stays clear, so the ball waits
// in gaps and inside rings and climbs when an opening comes round; after a
// run it presses the dialog's New Game button. It reads the
// obstacles only through their hit test: each frame it records, for every
// obstacle, where on the ball's line a ball would touch it, finds the period
// of that pattern and predicts the coming frames from it. Deterministic for a
// given game. Main thread only; no allocation per frame once the column has
// been seen (histories are reserved when an obstacle first appears).
class Autopilot {
public:
    Autopilot();

    // This frame's input: appends the touches (window pixels) it makes now.
    // Call once per frame, before the director dispatches events.
    void frame(std::vector<stage::PlatformEvent>& out);

    int getTaps() const { return _taps; }
    int getNewGames() const { return _newGames; }

    static constexpr int kSamples = 256;  // hit-test points across an obstacle's height
    static constexpr int kHistory = 720;  // frames of hit patterns kept per obstacle
    static constexpr int kMinLag = 12;    // periods looked for, in frames
    static constexpr int kMaxLag = kHistory / 2;
    static constexpr int kLookAhead = 180;  // frames a climb is checked ahead
    static constexpr int kTapEvery = 9;     // frames between taps at the most
    static constexpr int kTouchId = 9;      // a finger of its own
    // Heights tried each frame: from kTargetLow below the ball up, kTargetStep apart.
    static constexpr int kTargets = 40;
    static constexpr float kTargetLow = -40;
    static constexpr float kTargetStep = 10;
    // Second heights, tried after a first one that is clear for at least kMinStay frames.
    static constexpr int kThenTargets = 25;
    static constexpr float kThenStep = 20;
    static constexpr int kMinStay = 20;
    // How far (design units) the ball can go either way within the look ahead.
    static constexpr float kReachAhead = 450;

private:
    // A frame's hit points, in bands of 32 (one word each): the parts of an
    // obstacle (rings of a target, a spinner in a frame) cross the ball's line
    // at different heights and turn at different speeds, so each band has a
    // period of its own.
    static constexpr int kBands = kSamples / 32;
    using Mask = std::array<uint32_t, kBands>;
    struct Track {
        BaseEntity* obstacle = nullptr;
        float y = 0;
        float half = 0;
        float step = 1;
        std::vector<Mask> history;  // ring of kHistory
        long recorded = 0;
        std::array<int, kBands> period{};  // frames, per band; 0 while unknown
        long periodFoundAt = -1000;
        bool seen = false;
    };

    void playFrame(GUIGame* game, std::vector<stage::PlatformEvent>& out);
    void menuFrame(GUIGame* game, std::vector<stage::PlatformEvent>& out);
    void updateTracks(GUIGame* game, float ballX);
    Track* trackOf(const BaseEntity* obstacle);
    void findPeriods(Track& track);
    const Mask& past(const Track& track, long age) const;
    // Whether a ball at world height y, `ahead` frames from now, touches `track`.
    bool predictedHit(const Track& track, float y, int ahead) const;
    // Frames that hovering at `target` (tapping while below it) stays clear of
    // every obstacle and of the bottom of the screen; kLookAhead at the most.
    // From frame `switchAt` on, it hovers at `then` instead.
    int framesClear(float ballY, float target, float floor, int switchAt, float then) const;
    void press(float x, float y, std::vector<stage::PlatformEvent>& out, bool release);

    std::vector<Track> _tracks;
    std::vector<const Track*> _near;  // this frame's tracks within reach
    std::vector<double> _lagError;    // findPeriods' mismatch per lag
    int _framesSinceTap = 1000;
    int _framesSinceHop = 1000;
    float _hopStart = 0;
    int _overFrames = 0;
    bool _buttonDown = false;
    float _buttonX = 0, _buttonY = 0;
    int _lastState = -1;
    int _taps = 0;
    int _newGames = 0;
};
