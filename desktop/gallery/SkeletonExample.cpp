// The skeletal runtime through the animation catalogue: the figure "hero"
// (made by tools/assetgen: 22 bones in up to six levels, one atlas) is built
// by catalogue id and played by key (common/config/heroMoves.csv). A tap
// away from it plays the next movement; a one-shot movement tells the
// listener when it ends and the figure walks on. Touching the figure is
// handled as the game's input handler handles its touchable nodes: a spark
// burst, and the figure hides until the next tap brings it back.
#include <string>
#include <vector>

#include "Animation/FlashAnimationMgr.h"
#include "ExampleScreen.h"
#include "Examples.h"
#include "GUI/LabelBM.h"
#include "GameClient.h"
#include "Globals.h"
#include "Libs/TavAnimation/TavAnimation.h"
#include "Libs/TavAnimation/animation/AnimationListener.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "base/Touch.h"

namespace {

// Where the figure stands, and the catalogue keys it cycles through.
const stage::Point kSpot(150, 170);
const char* const kKeys[] = {"idle", "move", "once"};

class SkeletonExample : public ExampleScreen, public AnimationListener {
public:
    SkeletonExample() : ExampleScreen("Skeleton", "tap: next movement - touch the figure: burst") {}
    ~SkeletonExample() override { forgetFigures(); }

    void build() override {
        showFigure();
        status = addLabelBM("", 0, 0, kFontNormal60, stage::Color3B{255, 255, 255}, 0);
        status->setScale(0.9f);
        status->setPos(win.width / 2, 120);
        if (!figure) {
            // An empty or cut catalogue: say so instead of showing a figure.
            status->setText("no figure 'hero' in config/animationConfig.csv");
            return;
        }
        // A second figure, made by armature name and looping its walk with a
        // random lead, drawn small and mirrored.
        if (TavAnimation* walker = animationMgr->createAnimation("hero")) {
            walker->setPosition(380, 200);
            walker->setScale(0.6f);
            walker->playRandomLoop("walk");
            addChild(walker, 1);
        }
        const Armature* armature = figure->getArmature();
        std::string bones = std::to_string(armature->getBones().size()) + " bones, one atlas, one draw call";
        LabelBM* info = addLabelBM(bones.c_str(), 0, 0, kFontNormal60, stage::Color3B{170, 180, 205}, 0);
        info->setScale(0.75f);
        info->setPos(win.width / 2, 80);
        playKey(0);
    }

    // A tap away from the figure: bring it back when it is hidden, else the
    // next key. On the figure: not claimed, so it reaches the input handler.
    bool onTouchBegan(stage::Touch* touch, TouchEvent*) override {
        if (!figure) return true;
        const stage::Point at = touch->getLocation();
        if (figure->isVisible() && figure->isTouch(at)) return false;
        if (!figure->isVisible()) {
            showFigure();
            playKey(key);
        } else {
            playKey((key + 1) % 3);
        }
        return true;
    }

    void onAnimationEvent(int eventType, const std::string& movementId) override {
        // A one-shot movement ended: walk on.
        if (eventType == AnimationListener::kEventComplete) playKey(1);
    }

private:
    // createCow-style: the first hidden figure of the game's touchable list
    // comes back to its spot; only when none is hidden is a new one made.
    void showFigure() {
        for (TavAnimation* node : game->cowList) {
            if (!node->isVisible()) {
                node->setPosition(kSpot);
                node->setVisible(true);
                return;
            }
        }
        figure = animationMgr->createAnimationById("hero");
        if (!figure) return;
        figure->setPosition(kSpot);
        figure->setAnimationListener(this);
        addChild(figure, 2);
        game->cowList.push_back(figure);
    }

    void playKey(int index) {
        key = index;
        animationMgr->playAnimationById(figure, kKeys[key], key == 2 ? 0 : 1);
        // A cut movement table leaves a key with nothing to play.
        const std::string playing = figure->getCurrentAnimationId();
        const std::string line =
            std::string("key '") + kKeys[key] + "' plays " +
            (playing.empty() ? std::string("nothing (config/heroMoves.csv)") : "'" + playing + "'");
        status->setText(line.c_str());
    }

    void forgetFigures() {
        std::vector<TavAnimation*>& list = game->cowList;
        std::erase(list, figure);
        if (figure) figure->setAnimationListener(nullptr);
    }

    TavAnimation* figure = nullptr;
    LabelBM* status = nullptr;
    int key = 0;
};

}  // namespace

BaseGUI* makeSkeletonExample() { return new SkeletonExample(); }
