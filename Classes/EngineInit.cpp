#include "EngineInit.h"

#include "Animation/Config.h"
#include "Data/Utility.h"
#include "Effect/EffectMgr.h"
#include "GUI/GUIMgr.h"
#include "Globals.h"
#include "LayerMgr.h"
#include "scene/Scene.h"

void Engine::init() {
    layerMgr = new LayerMgr();
    layerMgr->addLayers(mainScene);
    // gameInput (on layer 2) belongs here; this build has none.
    config = new Config();
    utility = new Utility();
    effectMgr = new EffectMgr();
    // The fog goes onto layer 2, so the stack must already be there.
    guiMgr = new GUIMgr();
}
