// The game in a browser page: the same system library as the desktop's
// launcher runs, on the browser backend, with the Java side answered by the
// page. The page (shell.html) has mounted the browser's storage at /data and
// preloaded the assets at /assets before main runs; main launches the game and
// returns, and the browser calls the frames from then on.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "AppDelegate.h"
#include "Data/LocalizedString.h"
#include "GUI/Toast.h"
#include "GUIDialog.h"
#include "GUIGame.h"
#include "GUIManager.h"
#include "GameClient.h"
#include "GameTexts.h"
#include "Globals.h"
#include "Replay.h"
#include "ReplayRecord.h"
#include "WebGame.h"
#include "WebHost.h"
#include "WebOptions.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/UserDefault.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebRunLoop.h"
#include "render/Renderer.h"
#include "run/Director.h"

extern "C" {
// From tobble_web.js.
char* tobble_web_query();
// The address's fragment, "#..." or empty (malloc'd).
char* tobble_web_hash();
// A line for the player, shown over the game for a while.
void tobble_web_notice(const char* message);
// The browser's preferred languages, comma separated (malloc'd).
char* tobble_web_languages();
int tobble_web_storage_kept();
void tobble_web_sync_storage();
void tobble_web_fail(const char* message);
int tobble_web_package_intact();
void tobble_web_started();
}

namespace {

constexpr const char* kNoStorageMessage = "This browser keeps no data for the game: your best score will not be kept.";

// The app delegate with the random source seeded from the address once
// start-up (which seeds it with the time) is over, and the one notice that
// nothing can be kept.
class WebAppDelegate : public AppDelegate {
public:
    WebAppDelegate(stage::Renderer* renderer, const WebOptions& options, bool storageKept)
        : AppDelegate(renderer), options(options), storageKept(storageKept) {}
    bool applicationDidFinishLaunching() override {
        const bool launched = AppDelegate::applicationDidFinishLaunching();
        if (options.hasSeed) srand48(options.seed);
        // The play simulation steps at the frame interval whatever the display's
        // rate, so that a run's taps by step make the same run again.
        stage::Director::getInstance()->setFixedStep(true);
        startFromHash();
        // Before the first screen writes its texts, 0.1 s on.
        const int language = languageForCode(startLanguage);
        if (language >= 0) setLanguage(language);
        if (launched && !storageKept) {
            stage::logAt(stage::LogLevel::kWarning, "web: %s", kNoStorageMessage);
            Toast::makeToast(4.0f, kNoStorageMessage);
        }
        return launched;
    }

    // A replay from the address plays from the first run; a code that cannot
    // be played plays nothing and says why.
    void startFromHash() {
        if (!hash.replay.empty()) {
            ReplayRecord record;
            const ReplayCodeError error = decodeReplay(hash.replay, record);
            if (error == ReplayCodeError::kNone) {
                Replay::shared()->startPlayback(record, true);
            } else {
                stage::logAt(stage::LogLevel::kWarning, "web: %s", replayCodeMessage(error));
                tobble_web_notice((gameText(game_texts::kBadReplay) + ": " + replayCodeMessage(error)).c_str());
            }
        } else if (hash.daily) {
            Replay::shared()->queueDailyBoard();
        }
    }

private:
    const WebOptions& options;
    bool storageKept;

public:
    std::string startLanguage;
    WebHashOptions hash;
};

// Everything the page keeps alive after main returns.
struct Page {
    WebOptions options;
    stage::WebPlatform platform;
    stage::Renderer renderer;
    WebGame watcher{&renderer};
    WebAppDelegate* app = nullptr;
    std::string answer;  // the last hook's text, valid until the next call
};

Page* gPage = nullptr;

void syncAfterFlush() { tobble_web_sync_storage(); }

// Takes the end dialog off the screen stack, as its own buttons do: hidden
// but left on the stack, it would keep covering the play screen, whose taps
// would then be ignored.
void putDialogAway(GUIManager* screens) {
    if (!screens->guiDialog || !screens->guiDialog->isShown()) return;
    if (screens->getLastGui() == screens->guiDialog) {
        screens->removeFromListGui();
    } else {
        screens->guiDialog->hideGUI();
    }
}

}  // namespace

extern "C" {

// The hooks the page and its tests call. Each text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tobble_report() {
    if (!gPage) return "{}";
    gPage->answer = gPage->watcher.reportJson();
    return gPage->answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tobble_probe() {
    if (!gPage) return "{}";
    gPage->answer = gPage->watcher.probeJson();
    return gPage->answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tobble_frame_stats(int fromFrame) {
    if (!gPage) return "{}";
    gPage->answer = gPage->watcher.frameStatsJson(fromFrame > 0 ? static_cast<unsigned long>(fromFrame) : 0);
    return gPage->answer.c_str();
}

// The code of the language the game's texts are in: "en", "vi" or "id".
EMSCRIPTEN_KEEPALIVE const char* tobble_language() { return languageCode(language); }

// The current run's replay code, and the last finished one's.
EMSCRIPTEN_KEEPALIVE const char* tobble_replay_code() {
    if (!gPage) return "";
    gPage->answer = Replay::shared()->currentCode();
    return gPage->answer.c_str();
}

// Where a replay from the address is: {"playing":b,"over":b,"toBeat":n}.
EMSCRIPTEN_KEEPALIVE const char* tobble_replay_state() {
    if (!gPage) return "{}";
    const Replay* replay = Replay::shared();
    gPage->answer = std::string("{\"playing\":") + (replay->isPlayingBack() ? "true" : "false") +
                    ",\"over\":" + (replay->isPlaybackOver() ? "true" : "false") +
                    ",\"toBeat\":" + std::to_string(replay->getScoreToBeat()) + "}";
    return gPage->answer.c_str();
}

// After a replay: a new run on its board (already queued), the end dialog put away.
EMSCRIPTEN_KEEPALIVE void tobble_play_board() {
    GUIManager* screens = GUIManager::getInstance();
    if (!game || !screens->guiGame || !Replay::shared()->isPlaybackOver()) return;
    putDialogAway(screens);
    screens->guiGame->newGame();
}

// The board of the day, from a new run.
EMSCRIPTEN_KEEPALIVE void tobble_play_daily() {
    GUIManager* screens = GUIManager::getInstance();
    if (!game || !screens->guiGame || Replay::shared()->isPlayingBack()) return;
    Replay::shared()->queueDailyBoard();
    putDialogAway(screens);
    screens->guiGame->newGame();
}

EMSCRIPTEN_KEEPALIVE void tobble_dialog_answer(int id, int button) { WebHost::answerDialog(id, button); }

// The page found that another page of the site stored the settings after this
// one last read or wrote them: their copy and the common one are in the
// page's memory file system. Merged (the best as the larger) and flushed, so
// that the page's next sync stores what both pages wrote. 1 when merged.
EMSCRIPTEN_KEEPALIVE int tobble_merge_settings(const char* theirs, const char* base) {
    stage::UserDefault* settings = stage::UserDefault::getInstance();
    if (!theirs || !settings->mergeFrom(theirs, base ? base : "", {GameClient::kSettingHighScore})) return 0;
    return settings->flush() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tobble_pause() { stage::pauseBrowserLoop(); }

EMSCRIPTEN_KEEPALIVE void tobble_resume() { stage::resumeBrowserLoop(); }

// The page saved the share picture as a download: the game says so.
EMSCRIPTEN_KEEPALIVE void tobble_picture_saved() {
    if (game) Toast::makeToast(2, "Picture saved");
}

EMSCRIPTEN_KEEPALIVE int tobble_step(int frames) {
    return frames > 0 && stage::stepBrowserLoop(static_cast<unsigned long>(frames)) ? 1 : 0;
}

}  // extern "C"

int main() {
    // A package cut short or damaged on the way plays with missing pictures
    // and texts, or not at all: it is told as a missing one is.
    if (!tobble_web_package_intact()) {
        tobble_web_fail(
            "The game's files could not be loaded (tobble.data is incomplete or damaged). Check the connection and "
            "try again.");
        return 1;
    }
    gPage = new Page();
    char* query = tobble_web_query();
    gPage->options = parseWebOptions(query ? query : "");
    std::free(query);
    char* hash = tobble_web_hash();
    const WebHashOptions hashOptions = parseWebHash(hash ? hash : "");
    std::free(hash);
    const bool storageKept = tobble_web_storage_kept() != 0;
    gPage->watcher.setStorageKept(storageKept);

    stage::FileUtils* files = stage::FileUtils::getInstance();
    files->setResourceRoot("/assets/");
    files->setWritablePath("/data/");
    // The settings file lives in memory until the browser's storage is synced.
    if (storageKept) stage::UserDefault::getInstance()->setFlushListener(syncAfterFlush);
    WebHost::install();

    if (!gPage->platform.init()) {
        tobble_web_fail("This browser cannot draw the game (no WebGL).");
        return 1;
    }
    gPage->app = new WebAppDelegate(&gPage->renderer, gPage->options, storageKept);
    gPage->app->hash = hashOptions;
    // An address's language is kept for later visits, as the desktop's --lang is;
    // the browser's own is only a starting point.
    stage::UserDefault* settings = stage::UserDefault::getInstance();
    if (!gPage->options.language.empty())
        settings->setStringForKey(GameClient::kSettingLanguage, gPage->options.language);
    char* preferred = tobble_web_languages();
    gPage->app->startLanguage =
        pickWebLanguage(gPage->options.language, settings->getStringForKey(GameClient::kSettingLanguage, ""),
                        preferred ? preferred : "");
    std::free(preferred);
    stage::WebRunOptions run;
    run.fixedStep = gPage->options.fixedStep;
    run.stopAfter = gPage->options.stopAfter;
    if (!stage::runInBrowser(*gPage->app, gPage->platform, run, &gPage->watcher)) {
        tobble_web_fail("The game could not start.");
        return 1;
    }
    tobble_web_started();
    return 0;
}
