// The downloader and avatars: a small web server on 127.0.0.1 (a free port
// the system picks; in the browser, the page's own server) serves three
// portraits, one of them slowly, and has no picture at a fourth address. Each avatar shows the default picture at once
// and swaps to its portrait when the download has been stored and decoded;
// the missing one keeps the default picture; a non-player ("@NPC") never
// downloads. The stored files are removed first so that every run fetches
// them again (a later run would otherwise find them in the data folder). A
// tap fetches everything again.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ExampleScreen.h"
#include "Examples.h"
#include "GUI/LabelBM.h"
#include "Network/download/AsyncDownloadFile.h"
#include "Network/download/CAvatar.h"
#include "ScreenUtils.h"
#include "io/FileUtils.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

#ifdef __EMSCRIPTEN__
extern "C" {
// From gallery_web.js: the page's origin ("http://host:port"), malloc'ed.
char* tobble_gallery_origin();
}
#else
#include "LoopbackHttpServer.h"
#endif

namespace {

struct Slot {
    const char* name;     // the stored file's name
    const char* path;     // on the server
    const char* caption;  // under the picture
    int delayMs;
};
const Slot kSlots[] = {
    {"gallery_ana", "/avatars/ana.png", "fast", 0},           {"gallery_bo", "/avatars/bo.png", "fast", 0},
    {"gallery_dee", "/avatars/dee.png", "missing: 404", 0},   {"gallery_cy", "/avatars/cy.png", "slow: 1.5 s", 1500},
    {"gallery_npc", "/avatars/npc.png@NPC", "non-player", 0},
};
constexpr int kSlotCount = 5;

class AvatarsExample : public ExampleScreen {
public:
    AvatarsExample() : ExampleScreen("Avatars", "tap: fetch every picture again") {}
    ~AvatarsExample() override {
        // Aborts a transfer still running; the avatars' references go with it.
        AsyncDownloadFile::purgeShared();
    }

    void build() override {
#ifdef __EMSCRIPTEN__
        // The page's server has the same routes (web/serve.mjs).
        char* origin = tobble_gallery_origin();
        base = origin ? origin : "";
        std::free(origin);
        const std::string where = "served by " + base + "/";
#else
        server = std::make_unique<LoopbackHttpServer>();
        stage::FileUtils* files = stage::FileUtils::getInstance();
        // Three portraits; the fourth address has none.
        for (int i : {0, 1, 3}) {
            const std::string picture =
                ScreenUtils::fileFull("gallery/portrait" + std::to_string(i == 3 ? 3 : i + 1) + ".png");
            LoopbackHttpServer::Reply reply;
            reply.body = files->getStringFromFile(picture);
            reply.contentType = "image/png";
            reply.delayMs = kSlots[i].delayMs;
            server->route(kSlots[i].path, reply);
        }
        base = server->url("");
        const std::string where = "serving on " + server->url("/");
#endif
        address = addLabelBM("", 0, 0, kFontNormal60, stage::Color3B{170, 180, 205}, 0);
        address->setScale(0.7f);
        address->setPos(middle.x, win.height - 140);
        address->setText(where.c_str());
        // The round's tally: it moves with every tap, whatever the network does.
        tally = addLabelBM("", 0, 0, kFontNormal60, stage::Color3B{170, 180, 205}, 0);
        tally->setScale(0.6f);
        tally->setPos(middle.x, win.height - 170);
        for (int i = 0; i < kSlotCount; ++i) {
            captions[i] = addLabelBM(kSlots[i].caption, 0, 0, kFontNormal60, stage::Color3B{230, 236, 250}, 0);
            captions[i]->setScale(0.7f);
            states[i] = addLabelBM("", 0, 0, kFontNormal60, stage::Color3B{255, 214, 102}, 0);
            states[i]->setScale(0.6f);
        }
        // Nothing of another screen's queue comes before ours.
        AsyncDownloadFile::purgeShared();
        fetch();
        scheduleUpdate();
    }

    void update(float) override {
        // The downloader answers in the order asked: the requests before the
        // pending ones have had their results.
        const int delivered = queued - AsyncDownloadFile::shared()->getPendingCount();
        arrived = failed = 0;
        for (int i = 0; i < kSlotCount; ++i) {
            stage::Texture2D* shown = avatars[i] ? avatars[i]->getTexture() : nullptr;
            const bool portrait = shown && shown->getPixelsWide() != kDefaultSide;
            // Delivered, and no stored picture is there: the downloader
            // dropped a failure.
            const std::string stored = CAvatar::filePathFromUrl(kSlots[i].name, "");
            const bool dropped = order[i] >= 0 && order[i] < delivered && !exists(stored);
            const char* state = portrait                ? "downloaded"
                                : dropped               ? "failed: default kept"
                                : order[i] == delivered ? "asked the server"
                                                        : "default picture";
            if (i == 4) state = "never downloads";
            arrived += portrait;
            failed += dropped;
            if (state != shownStates[i]) {
                shownStates[i] = state;
                states[i]->setText(state);
            }
        }
        const int asked = queued - roundStart;
        if (asked != shownTally[0] || arrived != shownTally[1] || failed != shownTally[2]) {
            shownTally[0] = asked;
            shownTally[1] = arrived;
            shownTally[2] = failed;
            char line[96];
            std::snprintf(line, sizeof line, "round %d: asked %d, arrived %d, failed %d", rounds, asked, arrived,
                          failed);
            tally->setText(line);
        }
    }

    void appendReport(std::string& json) const override {
        json += ",\"arrived\":" + std::to_string(arrived) + ",\"failed\":" + std::to_string(failed) +
                ",\"asked\":" + std::to_string(queued - roundStart);
    }

    bool onTouchBegan(stage::Touch*, TouchEvent*) override {
        fetch();
        return true;
    }

private:
    static constexpr int kDefaultSide = 128;  // avatar_0.jpg

    static bool exists(const std::string& path) { return stage::FileUtils::getInstance()->isFileExist(path); }

    void fetch() {
        // This round's requests queue behind whatever the last one still has
        // running (their pictures go to the avatars that were replaced).
        roundStart = queued;
        ++rounds;
        stage::TextureCache* cache = stage::TextureCache::getInstance();
        for (int i = 0; i < kSlotCount; ++i) {
            const std::string stored = CAvatar::filePathFromUrl(kSlots[i].name, "");
            std::remove(stored.c_str());
            cache->removeTextureForKey(stored);
            if (avatars[i]) avatars[i]->removeFromParent();
            const std::string url = base + kSlots[i].path;
            const int before = AsyncDownloadFile::shared()->getPendingCount();
            avatars[i] = CAvatar::create(kSlots[i].name, url.c_str(), "");
            order[i] = AsyncDownloadFile::shared()->getPendingCount() > before ? queued++ : -1;
            if (!avatars[i]) continue;  // no default picture: the one log line says so
            const float x = i < 3 ? 90.0f + 150 * float(i) : 165.0f + 150 * float(i - 3);
            const float y = i < 3 ? middle.y + 120 : middle.y - 130;
            avatars[i]->setPosition(x, y);
            addChild(avatars[i]);
            captions[i]->setPos(x, y - 82);
            states[i]->setPos(x, y - 108);
        }
    }

#ifndef __EMSCRIPTEN__
    std::unique_ptr<LoopbackHttpServer> server;
#endif
    std::string base;  // the server's address, without the trailing slash
    CAvatar* avatars[kSlotCount] = {};
    int order[kSlotCount] = {-1, -1, -1, -1, -1};  // place in the downloader's queue, or -1
    int queued = 0;                                // requests made by this screen
    int roundStart = 0;                            // of them, those made before the last round
    int arrived = 0, failed = 0;
    LabelBM* captions[kSlotCount] = {};
    LabelBM* states[kSlotCount] = {};
    LabelBM* address = nullptr;
    LabelBM* tally = nullptr;
    const char* shownStates[kSlotCount] = {};  // the text each state label shows
    int shownTally[3] = {-1, -1, -1};          // asked, arrived, failed as the tally shows them
    int rounds = 0;                            // fetch rounds, the first included
};

}  // namespace

BaseGUI* makeAvatarsExample() { return new AvatarsExample(); }
