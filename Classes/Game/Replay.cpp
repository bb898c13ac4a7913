#include "Replay.h"

#include <cstdint>
#include <cstdlib>

#include "DailyBoard.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUI/Toast.h"
#include "GUIGame.h"
#include "GameTexts.h"
#include "action/FadeActions.h"
#include "action/ScaleActions.h"
#include "action/Spawn.h"
#include "base/Log.h"
#include "run/Director.h"

namespace {

Replay* gReplay = nullptr;

// Room for the taps of a long run, so that recording one never allocates in play.
constexpr size_t kReservedEvents = 4096;
constexpr float kTapRingSeconds = 0.35f;

}  // namespace

Replay* Replay::shared() {
    if (!gReplay) {
        gReplay = new Replay();
        gReplay->_record.events.reserve(kReservedEvents);
    }
    return gReplay;
}

void Replay::purgeShared() {
    if (!gReplay) return;
    stage::Director* director = stage::Director::getInstance();
    if (gReplay->_playing) director->setStepObserver(nullptr);
    stage::releaseAndNull(gReplay->_badge);
    stage::releaseAndNull(gReplay->_tapRing);
    stage::releaseAndNull(gReplay->_tapAction);
    delete gReplay;
    gReplay = nullptr;
}

uint64_t Replay::readRandomState() {
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* old = seed48(probe);
    unsigned short saved[3] = {old[0], old[1], old[2]};
    seed48(saved);
    return static_cast<uint64_t>(saved[0]) | static_cast<uint64_t>(saved[1]) << 16 |
           static_cast<uint64_t>(saved[2]) << 32;
}

void Replay::writeRandomState(uint64_t state) {
    unsigned short words[3] = {static_cast<unsigned short>(state), static_cast<unsigned short>(state >> 16),
                               static_cast<unsigned short>(state >> 32)};
    seed48(words);
}

void Replay::startPlayback(const ReplayRecord& record, bool showTaps) {
    _playback = record;
    _playing = true;
    _playbackOver = false;
    _stepsOver = 0;
    _phase = Phase::kWaiting;
    _nextEvent = 0;
    _showTaps = showTaps;
    _scoreToBeat = -1;
    stage::Director* director = stage::Director::getInstance();
    // The obstacles stand at fractions of the play area: the recorded one, whole, in whatever window.
    // No chooser: the window's shape must not pick another policy later.
    director->setDesignResolutionSize(record.width, record.height, stage::Director::PolicyChooser(nullptr));
    director->setDesignResolutionSize(record.width, record.height, stage::ResolutionPolicy::kShowAll);
    director->setStepObserver(this);
}

void Replay::queueBoard(uint64_t state, int scoreToBeat, bool daily) {
    _boardQueued = true;
    _boardState = state & ((uint64_t(1) << 48) - 1);
    _boardDaily = daily;
    _scoreToBeat = scoreToBeat;
}

void Replay::queueDailyBoard() {
    _dailyDay = daily_board::today();
    queueBoard(daily_board::stateFor(_dailyDay), 0, true);
}

void Replay::onNewGame(GUIGame* screen) {
    _screen = screen;
    // Taken before the new record replaces it: the share comes after the next run has begun.
    if (_recording) _lastRunCode = currentCode();
    _playbackOver = false;
    bool daily = false;
    int toBeat = 0;
    stage::Director* director = stage::Director::getInstance();
    if (_playing && _phase != Phase::kRunning) {
        // A run begun by a button comes between steps: one begun in the middle
        // of a step would see one update fewer before the same input.
        if (_playback.betweenSteps && director->isInStep()) {
            _phase = Phase::kRestart;
        } else {
            writeRandomState(_playback.randomState);
            _phase = Phase::kRunning;
            _nextEvent = 0;
            showOverlay(screen);
        }
        daily = _playback.daily;
    } else if (_boardQueued) {
        writeRandomState(_boardState);
        daily = _boardDaily;
        toBeat = _scoreToBeat;
        _boardQueued = false;
    }
    const stage::Size area = director->getVisibleSize();
    _record.randomState = readRandomState();
    _record.width = area.width;
    _record.height = area.height;
    _record.daily = daily;
    _record.betweenSteps = !director->isInStep();
    _record.events.clear();
    _runStart = director->getStepCount();
    _record.startStep = static_cast<uint32_t>(std::min<unsigned long>(_runStart, UINT32_MAX));
    _recording = true;
    _overflowed = false;
    if (toBeat > 0) {
        const std::string text = gameText(game_texts::kScoreToBeat) + std::to_string(toBeat);
        Toast::makeToast(2, text.c_str());
    }
}

void Replay::onHop(float ballX, float ballY) {
    if (_recording) {
        if (_record.events.size() >= ReplayRecord::kMaxEvents) {
            _overflowed = true;
        } else {
            const unsigned long step = stage::Director::getInstance()->getStepCount() - _runStart;
            _record.events.push_back(ReplayEvent{static_cast<uint32_t>(step), ReplayEvent::kHop});
        }
    }
    if (_playing && _showTaps) showTap(ballX, ballY);
}

void Replay::onPauseToggle() {
    if (!_recording) return;
    if (_record.events.size() >= ReplayRecord::kMaxEvents) {
        _overflowed = true;
        return;
    }
    const unsigned long step = stage::Director::getInstance()->getStepCount() - _runStart;
    _record.events.push_back(ReplayEvent{static_cast<uint32_t>(step), ReplayEvent::kPauseToggle});
}

ReplayRecord Replay::currentRecord() const {
    ReplayRecord record = _record;
    const unsigned long steps = stage::Director::getInstance()->getStepCount() - _runStart;
    record.length = static_cast<uint32_t>(std::min<unsigned long>(steps, ReplayRecord::kMaxSteps + 1));
    return record;
}

std::string Replay::currentCode() const {
    if (!_recording || _overflowed) return std::string();
    return encodeReplay(currentRecord());
}

void Replay::beforeStep(unsigned long step) {
    if (!_playing || !_screen) return;
    // Unwatched (a report to match), the run starts over at the step of its
    // session where it began; watched, at once.
    if (_phase == Phase::kRestart && (_showTaps || step >= _playback.startStep)) _screen->newGame();
    if (_phase != Phase::kRunning) return;
    const unsigned long at = step - _runStart;
    while (_nextEvent < _playback.events.size() && _playback.events[_nextEvent].step <= at) {
        const ReplayEvent& e = _playback.events[_nextEvent++];
        if (e.kind == ReplayEvent::kHop) {
            _screen->hopBall(true);
        } else if (_screen->gameState == GUIGame::kPaused) {
            _screen->resume(true);
        } else {
            _screen->onPause(true);
        }
    }
    if (_showTaps && _screen->gameState == GUIGame::kRunOver) ++_stepsOver;
    if (at >= _playback.length || _stepsOver > kWatchedStepsAfterEnd) finishPlayback();
}

void Replay::finishPlayback() {
    // A record taken in the middle of its run (a report, a code asked for while
    // playing) is all there is of that run: the run ends where its record does,
    // at the recorded score, while it is still a playback (so nothing of it is
    // kept as a best). Left going, the ball would carry on from the last hop,
    // could reach a star no input of the record caught and would hand the
    // player a run that was not theirs.
    if (_screen && _phase == Phase::kRunning && _screen->gameState != GUIGame::kRunOver) {
        if (_screen->gameState == GUIGame::kPaused) _screen->resume(true);
        _screen->endGame();
    }
    _playing = false;
    _playbackOver = true;
    stage::Director::getInstance()->setStepObserver(nullptr);
    if (_badge) _badge->setVisible(false);
    // The next run is the same board, with this one's score to beat.
    queueBoard(_playback.randomState, _screen ? _screen->score : 0, _playback.daily);
}

void Replay::showOverlay(GUIGame* screen) {
    if (!_showTaps || !screen) return;
    const stage::Size area = stage::Director::getInstance()->getVisibleSize();
    if (!_badge) {
        _badge = LabelBM::create(gameText(game_texts::kReplay).c_str(), kFontNormal80);
        if (_badge) _badge->retain();
    }
    if (_badge && !_badge->getParent()) screen->addChild(_badge, 10);
    if (_badge) {
        _badge->setPosition(area.width * 0.5f, area.height * 0.05f);
        _badge->setVisible(true);
    }
    if (!_tapRing) {
        // The ball's own disc, larger and light, spreading and fading from where the ball was.
        _tapRing = Image::create(GUIGame::kBallPicture);
        if (_tapRing) {
            _tapRing->retain();
            _tapRing->setWidth(2 * GUIGame::kBallSize);
            _tapRing->setHeight(2 * GUIGame::kBallSize);
            _tapRing->setColor(stage::Color3B{255, 226, 120});
            _tapRing->setVisible(false);
            _tapAction = stage::Spawn::create(stage::ScaleTo::create(kTapRingSeconds, 2.5f),
                                              stage::FadeOut::create(kTapRingSeconds));
            _tapAction->retain();
        }
    }
    if (_tapRing && !_tapRing->getParent() && screen->world) screen->world->addChild(_tapRing, 20);
}

void Replay::showTap(float x, float y) {
    if (!_tapRing || !_tapAction || !_tapRing->getParent()) return;
    _tapRing->stopAllActions();
    _tapRing->setPosition(x, y);
    _tapRing->setScale(0.8f);
    _tapRing->setOpacity(200);
    _tapRing->setVisible(true);
    _tapRing->runAction(_tapAction);
}
