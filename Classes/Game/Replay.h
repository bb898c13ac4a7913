#pragma once

#include <cstdint>
#include <string>

#include "ReplayRecord.h"
#include "run/Director.h"

class GUIGame;
class LabelBM;
class Image;
namespace stage {
class Action;
}

// The run as it is played, and a recorded run played back. Each run is
// recorded from its start (the random source's state, the play area, then its
// hops and pauses by simulation step); a record played back restores that
// state at the start of the next run and gives the play screen the same input
// before the same steps, with the player's own input set aside, so the run
// comes out the same: the same report and the same pictures. A record that
// stops before its run does (taken mid-run) ends the run where it stops, so
// the run played back ends at the recorded score. While playing back the best
// score is not stored. When a playback is over, the next run
// plays the same board (the same random state) with the replay's score to beat.
// Main thread only; nothing allocates on a step or a tap.
class Replay : public stage::StepObserver {
public:
    static Replay* shared();
    static void purgeShared();

    // From the next run on, plays `record` back: the play area becomes the
    // record's (letterboxed in the window), and the director tells this object
    // of its steps. With `showTaps` a "REPLAY" badge stays on the screen and
    // each tap shows as a ring where the ball was. Replaces any playback.
    void startPlayback(const ReplayRecord& record, bool showTaps);
    // Whether a record is being played back (from startPlayback until its length has run).
    bool isPlayingBack() const { return _playing; }
    // The next run plays the board of random state `state` (48 bits), with
    // `scoreToBeat` shown when it is above 0; `daily` marks a board of the day.
    void queueBoard(uint64_t state, int scoreToBeat, bool daily);
    // The next run plays the board of today (UTC).
    void queueDailyBoard();
    // Whether the current run is a board of the day, and which day (YYYYMMDD).
    bool isDaily() const { return _record.daily; }
    int getDailyDay() const { return _dailyDay; }
    // The score of the run played back, once its playback is over; -1 before.
    int getScoreToBeat() const { return _scoreToBeat; }

    // The play screen's hooks. A run starts: the queued board's state (or the
    // playback's) goes into the random source, and a new record begins.
    void onNewGame(GUIGame* screen);
    // A hop, a pause or a resume happened now.
    void onHop(float ballX, float ballY);
    void onPauseToggle();

    // The current run's record up to now, and its code ("" before any run, or
    // for a record beyond a code's limits).
    ReplayRecord currentRecord() const;
    std::string currentCode() const;
    // The code of the run before the current one, as it was when the current
    // one began: what the end dialog's share hands on ("" when none).
    const std::string& getLastRunCode() const { return _lastRunCode; }
    // Whether a playback ran to its end (its board is then queued), until the next run begins.
    bool isPlaybackOver() const { return _playbackOver; }

    // Before each step: the playback's events due before it.
    void beforeStep(unsigned long step) override;

    // The random source's 48-bit state, read without changing it, and set.
    static uint64_t readRandomState();
    static void writeRandomState(uint64_t state);
    // A watched playback ends this long after its run does, rather than at
    // the end of its record (which may run on to the share button).
    static constexpr int kWatchedStepsAfterEnd = 90;

private:
    Replay() = default;
    void finishPlayback();
    void showOverlay(GUIGame* screen);
    void showTap(float x, float y);

    ReplayRecord _record;  // the run being recorded; events reserved once
    bool _recording = false;
    unsigned long _runStart = 0;
    bool _overflowed = false;

    std::string _lastRunCode;
    bool _playbackOver = false;
    // Steps since the run played back ended, while it is watched.
    int _stepsOver = 0;
    // Where a playback is: waiting for the first run; that run began inside a
    // step but the record's between steps, so it starts over before the next
    // one; playing the record's input.
    enum class Phase { kWaiting, kRestart, kRunning };
    ReplayRecord _playback;
    bool _playing = false;
    bool _showTaps = false;
    size_t _nextEvent = 0;
    Phase _phase = Phase::kWaiting;

    int _dailyDay = 0;
    bool _boardQueued = false;
    uint64_t _boardState = 0;
    bool _boardDaily = false;
    int _scoreToBeat = -1;

    GUIGame* _screen = nullptr;
    LabelBM* _badge = nullptr;
    Image* _tapRing = nullptr;
    stage::Action* _tapAction = nullptr;
};
