#include "MainScene.h"

#include "GameClient.h"
#include "Globals.h"
#include "scene/Scene.h"

stage::Scene* MainScene::scene() {
    stage::Scene* scene = stage::Scene::create();
    MainScene* layer = MainScene::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    mainScene = scene;
    if (game) game->init();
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

void MainScene::update(float dt) {
    if (game) game->update(dt);
}
