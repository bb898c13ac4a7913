// The downloader and avatars: a small web server on 127.0.0.1 (a free port
// the system picks) serves three portraits, one of them slowly, and has no
// picture at a fourth address. Each avatar shows the default picture at once
// and swaps to its portrait when the download has been stored and decoded;
// the missing one keeps the default picture; a non-player ("@NPC") never
// downloads. The stored files are removed first so that every run fetches
// them again (a later run would otherwise find them in the data folder). A
// tap fetches everything again.
#include <cstdio>
#include <memory>
#include <string>

#include "ExampleScreen.h"
#include "Examples.h"
#include "GUI/LabelBM.h"
#include "LoopbackHttpServer.h"
#include "Network/download/AsyncDownloadFile.h"
#include "Network/download/CAvatar.h"
#include "ScreenUtils.h"
#include "io/FileUtils.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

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
        address = addLabelBM("", 0, 0, kFontNormal60, stage::Color3B{170, 180, 205}, 0);
        address->setScale(0.7f);
        address->setPos(middle.x, win.height - 140);
        address->setText(("serving on " + server->url("/")).c_str());
        for (int i = 0; i < kSlotCount; ++i) {
            captions[i] = addLabelBM(kSlots[i].caption, 0, 0, kFontNormal60, stage::Color3B{230, 236, 250}, 0);
            captions[i]->setScale(0.7f);
            states[i] = addLabelBM("", 0, 0, kFontNormal60, stage::Color3B{255, 214, 102}, 0);
            states[i]->setScale(0.6f);
        }
        fetch();
        scheduleUpdate();
    }

    void update(float) override {
        for (int i = 0; i < kSlotCount; ++i) {
            stage::Texture2D* shown = avatars[i] ? avatars[i]->getTexture() : nullptr;
            const bool portrait = shown && shown->getPixelsWide() != kDefaultSide;
            const int asked = server->hits(kSlots[i].path);
            // Answered, and neither the partial file of a transfer nor a
            // stored picture is there: the downloader dropped a failure.
            const std::string stored = CAvatar::filePathFromUrl(kSlots[i].name, "");
            const bool failed = server->answered(kSlots[i].path) > 0 && !exists(stored) &&
                                !exists(stored + AsyncDownloadFile::kPartSuffix);
            const char* state = portrait     ? "downloaded"
                                : failed     ? "failed: default kept"
                                : asked == 0 ? "default picture"
                                             : "asked the server";
            if (i == 4) state = "never downloads";
            states[i]->setText(state);
        }
    }

    bool onTouchBegan(stage::Touch*, TouchEvent*) override {
        fetch();
        return true;
    }

private:
    static constexpr int kDefaultSide = 128;  // avatar_0.jpg

    static bool exists(const std::string& path) { return stage::FileUtils::getInstance()->isFileExist(path); }

    void fetch() {
        stage::TextureCache* cache = stage::TextureCache::getInstance();
        for (int i = 0; i < kSlotCount; ++i) {
            const std::string stored = CAvatar::filePathFromUrl(kSlots[i].name, "");
            std::remove(stored.c_str());
            cache->removeTextureForKey(stored);
            if (avatars[i]) avatars[i]->removeFromParent();
            const std::string url = server->url(kSlots[i].path);
            avatars[i] = CAvatar::create(kSlots[i].name, url.c_str(), "");
            if (!avatars[i]) continue;  // no default picture: the one log line says so
            const float x = i < 3 ? 90.0f + 150 * float(i) : 165.0f + 150 * float(i - 3);
            const float y = i < 3 ? middle.y + 120 : middle.y - 130;
            avatars[i]->setPosition(x, y);
            addChild(avatars[i]);
            captions[i]->setPos(x, y - 82);
            states[i]->setPos(x, y - 108);
        }
    }

    std::unique_ptr<LoopbackHttpServer> server;
    CAvatar* avatars[kSlotCount] = {};
    LabelBM* captions[kSlotCount] = {};
    LabelBM* states[kSlotCount] = {};
    LabelBM* address = nullptr;
};

}  // namespace

BaseGUI* makeAvatarsExample() { return new AvatarsExample(); }
