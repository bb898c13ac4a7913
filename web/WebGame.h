#pragma once

#include <string>
#include <vector>

#include "GameProbe.h"
#include "platform/web/WebRunLoop.h"

namespace stage {
class Renderer;
}

// Watches the game frame by frame for the page's report hook and its
// performance figures: the run report every host shares (host/), where the ball
// is and the frame its last hop began, where the dialog's and the sound
// switch's buttons are, and the time each frame's work took. Reads only;
// nothing allocates per frame (the times go to a buffer reserved once).
class WebGame : public stage::FrameObserver {
public:
    static constexpr size_t kMaxTimedFrames = 1 << 16;

    explicit WebGame(const stage::Renderer* renderer);

    // Tells the page when the first frame is shown, when play starts and stops
    // (paused, the dialog up) and when a run ends.
    void onFrame(unsigned long frame, double workMs) override;
    // Tells the page that the game quit.
    void onEnded() override;

    // The JSON object `tobble --report` prints, for the frames run so far.
    std::string reportJson() const;
    // Frame, ball height and hop frame, game state, sound switch, storage, and
    // the buttons' centres in canvas pixels (top-left origin) or null, and the
    // toast's text while one shows.
    std::string probeJson() const;
    // Median, 99th percentile and mean of the work of the frames from
    // `fromFrame` on that were spent playing (the play screen, no dialog).
    std::string frameStatsJson(unsigned long fromFrame) const;

    void setStorageKept(bool kept) { _storageKept = kept; }

private:
    struct Timed {
        unsigned long frame;
        float ms;
    };
    const stage::Renderer* _renderer;
    GameProbe _probe;
    std::vector<Timed> _times;
    unsigned long _frames = 0;
    float _lastBallY = 0;
    bool _rising = false;
    bool _playing = false;
    unsigned long _hopFrame = 0;
    bool _storageKept = true;
};
