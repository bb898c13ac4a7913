#pragma once

namespace stage {
class Platform;
class Renderer;
}  // namespace stage

// Runs the game on `platform` until the director ends (or `maxFrames` frames,
// when not zero): makes the app delegate, launches, runs the frame loop.
// `renderer` (not owned, may be null) draws the frames. Returns the run loop's
// result: 0, or 1 when launching failed.
int runTobble(stage::Platform& platform, stage::Renderer* renderer, unsigned long maxFrames = 0);
