#include "GalleryApp.h"

#include "Animation/Config.h"
#include "Animation/FlashAnimationMgr.h"
#include "AppDelegate.h"
#include "EngineInit.h"
#include "Gallery.h"
#include "GameClient.h"
#include "Globals.h"
#include "Layer.h"
#include "LayerMgr.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "render/Renderer.h"
#include "run/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"

GalleryApp::GalleryApp(stage::Renderer* renderer, std::string example)
    : renderer(renderer), example(std::move(example)) {}

bool GalleryApp::applicationDidFinishLaunching() {
    stage::Director* director = stage::Director::getInstance();
    if (renderer) director->setRenderer(renderer);
    director->setDesignResolutionSize(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight,
                                      AppDelegate::policyForWindow(director->getFrameSize()));
    stage::FileUtils::getInstance()->setSearchPaths({});
    director->setAnimationInterval(1.0 / 60);

    // The game client is made but not started: the gallery borrows its shader
    // programs and its list of touchable animation nodes.
    game = new GameClient();
    stage::Scene* scene = stage::Scene::create();
    mainScene = scene;
    Engine::init();
    game->loadShaders();

    // The animation catalogue: the table of skeleton files, each skeleton
    // loaded once, then the table of movements by id.
    config->readAllConfig();
    animationMgr = new FlashAnimationMgr();
    animationMgr->loadData();
    if (!animationMgr->loadFromConfigById("config/heroMoves.csv"))
        stage::logAt(stage::LogLevel::kWarning, "gallery: no movement table");

    // One backdrop under everything, on the bottom layer of the stack.
    const stage::Size win = director->getVisibleSize();
    if (Layer* bottom = layerMgr->getLayerByIndex(0))
        bottom->addChild(stage::LayerColor::create(stage::Color4B{34, 40, 58, 255}, win.width, win.height));

    director->runWithScene(scene);
    if (example.empty()) {
        Gallery::shared()->showMenu();
        return true;
    }
    return Gallery::shared()->showExample(example);
}
