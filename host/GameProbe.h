#pragma once

#include "FrameListener.h"
#include "RunReport.h"

// Watches the game from outside, frame by frame, for the run report: counts
// the runs that ended (each time the play screen's state turns to "run over")
// and reads the score, best score, state and dialog text. Reads only; main
// thread only; allocates nothing per frame.
class GameProbe : public FrameListener {
public:
    // Notes whether the run now shown has ended, then tells the watcher.
    void onFrameShown() override;
    // `watcher` (may be null, not owned) hears of each frame after the probe.
    void setWatcher(FrameListener* watcher) { _watcher = watcher; }
    int getRunsEnded() const { return _runsEnded; }
    // The game's figures now, runs ended included; frames, draws and quads are left at 0.
    RunReport snapshot() const;

private:
    int _runsEnded = 0;
    int _lastState = 0;
    FrameListener* _watcher = nullptr;
};
