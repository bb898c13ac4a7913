#include "MainScene.h"

#include "GameClient.h"
#include "Globals.h"
#include "render/Renderer.h"
#include "run/Director.h"
#include "scene/Scene.h"

stage::Scene* MainScene::scene() {
    stage::Scene* scene = stage::Scene::create();
    MainScene* layer = MainScene::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    mainScene = scene;
    // While the game sets itself up (which draws nothing), the driver builds
    // the code of what the game draws on a thread of its own, where the
    // platform can lend it the context; the first frame then draws at once.
    stage::Director* director = stage::Director::getInstance();
    if (director->getRenderer() && director->getPlatform())
        layer->warmUp.startInBackground(*director->getPlatform(), director->getViewportRect(), director->getWinSize());
    if (game) game->init();
    layer->warmUp.finishInBackground();
    return scene;
}

MainScene* MainScene::create() {
    auto* layer = new MainScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MainScene::init() {
    if (!stage::Layer::init()) return false;
    schedule(schedule_selector(MainScene::update), 0);
    return true;
}

std::vector<stage::ShaderWarmUp::Combination> MainScene::drawnCombinations() {
    return {stage::ShaderWarmUp::Combination{}};
}

void MainScene::update(float dt) {
    // From the second frame on, one combination a frame while the splash shows:
    // the driver builds its shader code then, neither before the first frame nor in play.
    stage::Director* director = stage::Director::getInstance();
    if (!warmUp.isDone() && director->getTotalFrames() >= 1) {
        if (stage::Renderer* renderer = director->getRenderer())
            warmUp.step(*renderer, director->getViewportRect(), director->getWinSize());
    }
    if (game) game->update(dt);
}
