#include "EngineInit.h"

#include "Animation/Config.h"
#include "Data/Utility.h"
#include "Effect/EffectMgr.h"
#include "GUI/GUIMgr.h"
#include "GUI/PictureAtlas.h"
#include "GameInput.h"
#include "Globals.h"
#include "Layer.h"
#include "LayerMgr.h"
#include "scene/Scene.h"

void Engine::init() {
    layerMgr = new LayerMgr();
    layerMgr->addLayers(mainScene);
    // Only a placed input layer is kept: an unplaced one goes with the frame's pool.
    Layer* screens = layerMgr->getLayerByIndex(2);
    GameInput* input = screens ? GameInput::create() : nullptr;
    if (input) screens->addChild(input);
    gameInput = input;
    config = new Config();
    utility = new Utility();
    effectMgr = new EffectMgr();
    // Before any screen or fog is made: their pictures are looked up on the page.
    PictureAtlas::load();
    // The fog goes onto layer 2, so the stack must already be there.
    guiMgr = new GUIMgr();
}
