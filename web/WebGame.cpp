/*
 * Turns the frames of a running game into notices for the page's script and into figures the page
 * can ask for as JSON. onFrame feeds the probe, compares what it sees with the state kept from
 * earlier frames and reports play starting or stopping only when that changes. The JSON builders
 * combine those kept values with the live screen, dialog and toast. The helpers test the global
 * game pointer before they use GUIManager, so probeJson also works while there is no game and then
 * reports state -1 and null buttons.
 */
#include "WebGame.h"

#include <algorithm>
#include <cstdio>

#include "GUI/BaseButton.h"
#include "GUI/Image.h"
#include "GUI/Toast.h"
#include "GUIDialog.h"
#include "GUIGame.h"
#include "GUIManager.h"
#include "GameClient.h"
#include "Globals.h"
#include "RunReport.h"
#include "render/Renderer.h"
#include "run/Director.h"
#include "scene/LabelTTF.h"

extern "C" {
// From tobble_web.js.
void tobble_web_first_frame();
void tobble_web_ended();
void tobble_web_playing(int playing);
void tobble_web_run_ended(int soundOn);
}

namespace {

const GUIGame* playScreen() { return game ? GUIManager::getInstance()->guiGame : nullptr; }

const GUIDialog* shownDialog() {
    // A dialog that exists but is not shown counts as none, so callers need to test only the
    // pointer.
    if (!game) return nullptr;
    const GUIDialog* dialog = GUIManager::getInstance()->guiDialog;
    return dialog && dialog->isShown() ? dialog : nullptr;
}

// A button's centre in canvas pixels as "[x,y]", or "null".
std::string centreOf(const BaseButton* button) {
    if (!button || !button->image || !button->getVisible()) return "null";
    const stage::Size size = button->image->getContentSize();
    // The middle is taken in the image's own space and goes through world space to the canvas, so
    // the placement of its parents is included.
    const stage::Point world = button->image->convertToWorldSpace(stage::Point(size.width / 2, size.height / 2));
    const stage::Point pixels = stage::Director::getInstance()->convertToUI(world);
    char text[64];
    std::snprintf(text, sizeof text, "[%.1f,%.1f]", pixels.x, pixels.y);
    return text;
}

}  // namespace

WebGame::WebGame(const stage::Renderer* renderer) : _renderer(renderer) { _times.reserve(kMaxTimedFrames); }

void WebGame::onFrame(unsigned long frame, double workMs) {
    // A frame in which the game quit was never drawn: the native run does not count it either.
    if (stage::Director::getInstance()->isEnded()) return;
    _frames = frame;
    if (frame == 1) tobble_web_first_frame();
    // The count is read on both sides of onFrameShown, since the probe gives no signal of its own
    // here; a rise within this frame sends one notice.
    const int runsBefore = _probe.getRunsEnded();
    _probe.onFrameShown();
    if (_probe.getRunsEnded() != runsBefore) tobble_web_run_ended(game && game->musicOn ? 1 : 0);
    const GUIGame* screen = playScreen();
    const bool playing = screen && screen->ball && screen->gameState == GUIGame::kPlaying && !shownDialog();
    if (playing != _playing) {
        _playing = playing;
        tobble_web_playing(playing ? 1 : 0);
    }
    if (screen && screen->ball) {
        const float y = screen->ball->getPositionY();
        // A hop begins where the ball turns from not rising to rising; the margin of 0.01 ignores
        // tiny changes. Heights 10, 9, 9.5, 10.2 record the frame of 9.5 only, because _rising is
        // already set at 10.2.
        const bool rising = y > _lastBallY + 0.01f;
        if (rising && !_rising) _hopFrame = frame;
        _rising = rising;
        _lastBallY = y;
    }
    // The cap equals the reserved capacity, so push_back never reallocates; once 65536 playing
    // frames are stored, later ones are left out of the figures.
    if (playing && _times.size() < kMaxTimedFrames) _times.push_back({frame, float(workMs)});
}

void WebGame::onEnded() { tobble_web_ended(); }

std::string WebGame::reportJson() const {
    RunReport report = _probe.snapshot();
    report.frames = static_cast<long>(_frames);
    if (_renderer) {
        report.draws = _renderer->getLastFrameCounters().drawCalls;
        report.quads = _renderer->getLastFrameCounters().quads;
    }
    return report.toJson();
}

std::string WebGame::probeJson() const {
    const GUIGame* screen = playScreen();
    const GUIDialog* dialog = shownDialog();
    char head[256];
    std::snprintf(head, sizeof head,
                  "{\"frame\":%lu,\"ballY\":%.2f,\"hopFrame\":%lu,\"state\":%d,\"dialog\":%s,\"musicOn\":%s,"
                  "\"storage\":%s",
                  _frames, double(_lastBallY), _hopFrame, screen ? screen->gameState : -1, dialog ? "true" : "false",
                  game && game->musicOn ? "true" : "false", _storageKept ? "true" : "false");
    // The object is still open here; parts of varying length are appended as strings, and the
    // brace comes last.
    std::string out = head;
    out += ",\"ok\":" + centreOf(dialog ? dialog->btnOk : nullptr);
    out += ",\"cancel\":" + centreOf(dialog ? dialog->btnCancel : nullptr);
    out += ",\"sound\":" + centreOf(screen && !dialog ? screen->btnSound : nullptr);
    // The toast's text while it shows, else null (the text holds no quote or backslash).
    const Toast* toast = game ? Toast::current() : nullptr;
    const bool toastShown = toast && toast->isVisible() && toast->getLabel();
    out += ",\"toast\":";
    out += toastShown ? "\"" + toast->getLabel()->getString() + "\"" : std::string("null");
    out += "}";
    return out;
}

std::string WebGame::frameStatsJson(unsigned long fromFrame) const {
    std::vector<float> ms;
    for (const Timed& t : _times)
        if (t.frame >= fromFrame) ms.push_back(t.ms);
    double sum = 0;
    for (float v : ms) sum += v;
    double median = 0, p99 = 0;
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        // With 200 sorted times the median is index 100, the upper of the two middle ones, and the
        // 99th percentile is index 198.
        median = ms[ms.size() / 2];
        p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
    char text[160];
    // With no times the mean is set to 0 instead of dividing by zero, which would print a NaN that
    // JSON cannot hold.
    std::snprintf(text, sizeof text, "{\"count\":%zu,\"medianMs\":%.4f,\"p99Ms\":%.4f,\"meanMs\":%.4f}", ms.size(),
                  median, p99, ms.empty() ? 0.0 : sum / double(ms.size()));
    return text;
}
