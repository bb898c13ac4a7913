#include "Autopilot.h"

#include <algorithm>
#include <climits>

#include "BaseEntity.h"
#include "GUI/BaseButton.h"
#include "GUI/Image.h"
#include "GUIDialog.h"
#include "GUIGame.h"
#include "GUIManager.h"
#include "Globals.h"
#include "run/Director.h"

namespace {

constexpr int kMaxTracks = 16;
// Room beyond an obstacle's half height where a ball's centre can still touch it.
constexpr float kReach = 12;
// Height margin (design units) of the look ahead, either way.
constexpr float kMarginY = 3;
// Frames either way of the predicted phase that must be clear too: periods are
// whole frames here, the obstacles' are not.
constexpr int kMarginFrames = 2;
// Frames after a run ends before New Game is pressed (the dialog pops up), and between tries.
constexpr int kDialogWait = 75;
constexpr int kDialogRetry = 120;
constexpr int kNoHop = 1000;
// Frames between two period searches of an obstacle.
constexpr int kRefind = 90;

// The ball's height `t` seconds into a hop that began at `start`: the jump
// (kHopHeight in kHopSeconds), then the sink (kSinkDistance in kSinkSeconds).
float hopY(float start, float t) {
    if (t < GUIGame::kHopSeconds) {
        const float f = t / GUIGame::kHopSeconds;
        return start + 4 * GUIGame::kHopHeight * f * (1 - f);
    }
    const float sink = std::min((t - GUIGame::kHopSeconds) / GUIGame::kSinkSeconds, 1.0f);
    return start - GUIGame::kSinkDistance * sink;
}

// The ball as the pilot models it from one frame to the next.
struct BallModel {
    float y = 0;
    float start = 0;
    int sinceTap = kNoHop;
    int sinceHop = kNoHop;

    // One frame: taps when the last tap is old enough and the ball is below
    // `target`; then the ball moves as this frame's step moves it. True on a tap.
    bool step(float target, float floor) {
        ++sinceTap;
        sinceHop = std::min(sinceHop + 1, kNoHop);
        const bool tap = sinceTap >= Autopilot::kTapEvery && y < target;
        if (tap) {
            sinceTap = 0;
            sinceHop = 0;
            start = y;
        }
        if (sinceHop < kNoHop) y = hopY(start, static_cast<float>(sinceHop + 1) / 60.0f);
        if (y < floor) {  // the play screen holds the ball on the floor and stops its hop
            y = floor;
            sinceHop = kNoHop;
        }
        return tap;
    }
};

GUIGame* playScreen() { return game ? GUIManager::getInstance()->guiGame : nullptr; }

}  // namespace

Autopilot::Autopilot() : _tracks(kMaxTracks) {
    for (Track& track : _tracks) track.history.resize(kHistory);
    _near.reserve(kMaxTracks);
    _lagError.resize(kMaxLag + 1);
}

void Autopilot::frame(std::vector<stage::PlatformEvent>& out) {
    GUIGame* screen = playScreen();
    if (!screen || !screen->ball || !screen->isInitted()) return;
    if (_buttonDown) {
        press(_buttonX, _buttonY, out, true);
        _buttonDown = false;
        return;
    }
    const int state = screen->gameState;
    if (state != _lastState) {
        if (state == GUIGame::kPlaying) {
            // A new run: a new column (an old obstacle's address may come back).
            for (Track& track : _tracks) track.obstacle = nullptr;
            _framesSinceTap = _framesSinceHop = kNoHop;
        }
        _overFrames = 0;
        _lastState = state;
    }
    if (state == GUIGame::kPlaying) playFrame(screen, out);
    if (state == GUIGame::kRunOver) menuFrame(screen, out);
}

void Autopilot::menuFrame(GUIGame*, std::vector<stage::PlatformEvent>& out) {
    ++_overFrames;
    if (_overFrames < kDialogWait || (_overFrames - kDialogWait) % kDialogRetry != 0) return;
    GUIDialog* dialog = GUIManager::getInstance()->guiDialog;
    if (!dialog || !dialog->isShown() || !dialog->btnOk || !dialog->btnOk->image) return;
    Image* image = dialog->btnOk->image;
    if (!image->getParent()) return;
    const stage::Point at = image->getParent()->convertToWorldSpace(image->getPosition());
    _buttonX = at.x;
    _buttonY = at.y;
    press(at.x, at.y, out, false);
    _buttonDown = true;
    ++_newGames;
}

void Autopilot::press(float x, float y, std::vector<stage::PlatformEvent>& out, bool release) {
    stage::PlatformEvent event;
    event.type = release ? stage::PlatformEvent::Type::kTouchUp : stage::PlatformEvent::Type::kTouchDown;
    event.touchId = kTouchId;
    event.position = stage::Director::getInstance()->convertToUI(stage::Point(x, y));
    out.push_back(event);
}

Autopilot::Track* Autopilot::trackOf(const BaseEntity* obstacle) {
    for (Track& track : _tracks)
        if (track.obstacle == obstacle) return &track;
    return nullptr;
}

const Autopilot::Mask& Autopilot::past(const Track& track, long age) const {
    return track.history[static_cast<size_t>((track.recorded - 1 - age) % kHistory)];
}

void Autopilot::updateTracks(GUIGame* screen, float ballX) {
    for (Track& track : _tracks) track.seen = false;
    for (BaseEntity* obstacle : screen->obstacles) {
        Track* track = trackOf(obstacle);
        if (track && track->y != obstacle->y) track->obstacle = nullptr, track = nullptr;
        if (!track) {
            track = trackOf(nullptr);
            if (!track) continue;  // more obstacles than tracks: the far ones wait
            track->obstacle = obstacle;
            track->y = obstacle->y;
            track->half = obstacle->getHeight() + kReach;
            track->step = std::max(1.0f, 2 * track->half / (kSamples - 1));
            track->recorded = 0;
            track->period.fill(0);
            track->periodFoundAt = -1000;
        }
        track->seen = true;
        Mask& mask = track->history[static_cast<size_t>(track->recorded % kHistory)];
        mask.fill(0);
        const float bottom = track->y - track->half;
        for (int i = 0; i < kSamples; ++i) {
            const float y = bottom + static_cast<float>(i) * track->step;
            if (y > track->y + track->half) break;
            if (obstacle->checkHit(ballX, y)) mask[static_cast<size_t>(i / 32)] |= 1u << (i % 32);
        }
        ++track->recorded;
        if (track->recorded >= 150 && track->recorded - track->periodFoundAt >= kRefind) findPeriods(*track);
    }
    for (Track& track : _tracks)
        if (!track.seen) track.obstacle = nullptr;
}

// For each band, the lag at which its hit patterns repeat, compared over at
// least kWindow frames and a whole lag (a shorter window would take half a turn
// of a ring for a turn). The true period repeats exactly, up to its fraction of
// a frame; a short lag only nearly does (a ring crosses the line at the same
// height until its opening comes round). So: the smallest lag whose mismatch
// is within a hair of the least one, and none when even that is too large.
void Autopilot::findPeriods(Track& track) {
    constexpr int kWindow = 120;
    constexpr double kTolerance = 0.75;  // mismatched points a frame
    constexpr double kHair = 0.1;
    const long available = std::min<long>(track.recorded, kHistory);
    const int lags = static_cast<int>(std::min<long>(kMaxLag, available / 2));
    for (int band = 0; band < kBands; ++band) {
        uint32_t any = 0;
        for (long age = 0; age < available; ++age) any |= past(track, age)[band];
        if (any == 0) {  // nothing crosses this band: clear at any lag
            track.period[static_cast<size_t>(band)] = kMinLag;
            continue;
        }
        double least = 1e30;
        for (int lag = kMinLag; lag <= lags && lag + std::max(lag, kWindow) <= available; ++lag) {
            const int window = std::max(lag, kWindow);
            long error = 0;
            for (int age = 0; age < window; ++age)
                error += __builtin_popcount(past(track, age)[band] ^ past(track, age + lag)[band]);
            _lagError[static_cast<size_t>(lag)] = static_cast<double>(error) / window;
            least = std::min(least, _lagError[static_cast<size_t>(lag)]);
        }
        int period = 0;
        if (least <= kTolerance) {
            for (int lag = kMinLag; lag <= lags && period == 0; ++lag)
                if (_lagError[static_cast<size_t>(lag)] <= least + kHair) period = lag;
        }
        track.period[static_cast<size_t>(band)] = period;
    }
    track.periodFoundAt = track.recorded;
}

bool Autopilot::predictedHit(const Track& track, float y, int ahead) const {
    if (y < track.y - track.half - kMarginY || y > track.y + track.half + kMarginY) return false;
    const long available = std::min<long>(track.recorded, kHistory);
    const float bottom = track.y - track.half;
    const int lo = std::clamp(static_cast<int>((y - kMarginY - bottom) / track.step), 0, kSamples - 1);
    const int hi = std::clamp(static_cast<int>((y + kMarginY - bottom) / track.step) + 1, 0, kSamples - 1);
    for (int i = lo; i <= hi; ++i) {
        const size_t band = static_cast<size_t>(i / 32);
        const uint32_t bit = 1u << (i % 32);
        const long period = track.period[band];
        if (period == 0) return true;  // not understood yet: assume the worst
        const long periods = (ahead + period - 1) / period;
        const long age = periods * period - ahead;  // the same phase, in the past
        // A period is known to the frame, the obstacle's is not: the error grows with each period back.
        const long margin = kMarginFrames + periods;
        for (long a = age - margin; a <= age + margin; ++a) {
            const long at = a < 0 ? a + period : a;
            if (at >= 0 && at < available && (past(track, at)[band] & bit)) return true;
        }
    }
    return false;
}

int Autopilot::framesClear(float ballY, float target, float floor, int switchAt, float then) const {
    GUIGame* screen = playScreen();
    const float h = stage::Director::getInstance()->getVisibleSize().height;
    float worldY = screen->world->getPositionY();
    BallModel ball{ballY, _hopStart, _framesSinceTap, _framesSinceHop};
    for (int f = 0; f < kLookAhead; ++f) {
        ball.step(f < switchAt ? target : then, floor);
        worldY = std::min(worldY, h * 0.5f - ball.y);
        if (screen->score > 0 && ball.y + worldY < GUIGame::kBallSize) return f;  // off the bottom
        for (const Track* track : _near)
            if (predictedHit(*track, ball.y, f + 1)) return f;
    }
    return kLookAhead;
}

void Autopilot::playFrame(GUIGame* screen, std::vector<stage::PlatformEvent>& out) {
    const float ballX = screen->ball->getPositionX();
    const float ballY = screen->ball->getPositionY();
    updateTracks(screen, ballX);
    const stage::Size visible = stage::Director::getInstance()->getVisibleSize();
    const float floor = screen->score == 0 ? visible.height * GUIGame::kFloorFraction : -1e9f;

    // The highest height to hover at that stays clear for the whole look
    // ahead; when none does, the one that stays clear longest.
    // Only the obstacles the ball can reach within the look ahead matter.
    _near.clear();
    for (const Track& track : _tracks) {
        if (track.obstacle && track.y - track.half < ballY + kReachAhead && track.y + track.half > ballY - kReachAhead)
            _near.push_back(&track);
    }
    // Tried from the top down: the first height clear for the whole look ahead wins.
    float best = ballY;
    int bestFrames = -1;
    for (int i = kTargets - 1; i >= 0 && bestFrames < kLookAhead; --i) {
        const float target = ballY + kTargetLow + static_cast<float>(i) * kTargetStep;
        int frames = framesClear(ballY, target, floor, kLookAhead, target);
        // A height clear only for a while is still good when another height
        // can be reached from it in time: the ball waits there, then moves on.
        if (frames >= kMinStay && frames < kLookAhead) {
            const int switchAt = frames - kMinStay / 2;
            for (int j = 0; j < kThenTargets && frames < kLookAhead; ++j) {
                const float then = ballY + kTargetLow + static_cast<float>(j) * kThenStep;
                if (then == target) continue;
                frames = std::max(frames, framesClear(ballY, target, floor, switchAt, then));
            }
        }
        if (frames > bestFrames) {
            best = target;
            bestFrames = frames;
        }
    }

    BallModel ball{ballY, _hopStart, _framesSinceTap, _framesSinceHop};
    if (ball.step(best, floor)) {
        press(visible.width * 0.5f, visible.height * 0.4f, out, false);
        press(visible.width * 0.5f, visible.height * 0.4f, out, true);
        ++_taps;
    }
    _hopStart = ball.start;
    _framesSinceTap = ball.sinceTap;
    _framesSinceHop = ball.sinceHop;
}
