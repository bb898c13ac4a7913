#include "GameProbe.h"

#include "GUI/LabelBM.h"
#include "GUIDialog.h"
#include "GUIGame.h"
#include "GUIManager.h"
#include "GameClient.h"
#include "Globals.h"

namespace {

// The play screen, once the game has made its screens.
const GUIGame* playScreen() {
    if (!game) return nullptr;
    return GUIManager::getInstance()->guiGame;
}

}  // namespace

void GameProbe::onFrameShown() {
    const GUIGame* screen = playScreen();
    const int state = screen ? screen->gameState : GUIGame::kPlaying;
    if (state == GUIGame::kRunOver && _lastState != GUIGame::kRunOver) ++_runsEnded;
    _lastState = state;
    if (_watcher) _watcher->onFrameShown();
}

RunReport GameProbe::snapshot() const {
    RunReport report;
    report.runs = _runsEnded;
    if (game) report.best = game->highScore;
    if (const GUIGame* screen = playScreen()) {
        report.score = screen->score;
        report.state = screen->gameState;
    }
    if (game) {
        const GUIDialog* dialog = GUIManager::getInstance()->guiDialog;
        if (dialog && dialog->isShown() && dialog->lbMessage) report.dialog = dialog->lbMessage->getString();
    }
    return report;
}
