/*
 * Counts finished runs and collects the game's figures for a report, by reading the game's globals
 * from outside. onFrameShown compares the play screen's state with the one kept from the frame
 * before, then passes the frame on; snapshot reads the rest fresh when asked and adds the count so
 * far. Until `game` exists no screen is touched, and the report carries only the run count over
 * its defaults.
 */
#include "GameProbe.h"

#include "GUI/LabelBM.h"
#include "GUIDialog.h"
#include "GUIGame.h"
#include "GUIManager.h"
#include "GameClient.h"
#include "Globals.h"
#include "Replay.h"
#include "ScreenRects.h"

namespace {

ReportRect reportRect(const std::string& name, const stage::Rect& r) {
    return {name, r.origin.x, r.origin.y, r.size.width, r.size.height};
}

// The play screen, once the game has made its screens.
const GUIGame* playScreen() {
    if (!game) return nullptr;
    return GUIManager::getInstance()->guiGame;
}

}  // namespace

void GameProbe::onFrameShown() {
    const GUIGame* screen = playScreen();
    const int state = screen ? screen->gameState : GUIGame::kPlaying;
    // The state can stay at kRunOver for many frames, so only the change into it counts: playing,
    // over, over, playing, over makes two runs.
    if (state == GUIGame::kRunOver && _lastState != GUIGame::kRunOver) ++_runsEnded;
    _lastState = state;
    if (_watcher) _watcher->onFrameShown();
}

RunReport GameProbe::snapshot() const {
    RunReport report;
    report.runs = _runsEnded;
    if (game) report.best = game->highScore;
    if (const GUIGame* screen = playScreen()) {
        // A run played back reports the best as its original did, not the
        // player's (the day's best is not the report's).
        if (screen->isPlaybackRun() && !Replay::shared()->isDaily()) report.best = screen->bestOfRun();
        report.score = screen->score;
        report.state = screen->gameState;
    }
    if (game) {
        const GUIDialog* dialog = GUIManager::getInstance()->guiDialog;
        if (dialog && dialog->isShown() && dialog->lbMessage) report.dialog = dialog->lbMessage->getString();
        report.replay = Replay::shared()->currentCode();
        for (const ScreenRect& r : screen_rects::hud()) report.layout.hud.push_back(reportRect(r.name, r.rect));
        for (const ScreenRect& r : screen_rects::dialog()) report.layout.dialog.push_back(reportRect(r.name, r.rect));
        stage::Rect panel;
        report.layout.hasPanel = screen_rects::dialogPanel(panel);
        if (report.layout.hasPanel) report.layout.panel = reportRect("panel", panel);
    }
    return report;
}
