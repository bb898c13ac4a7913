#include "EngineInit.h"

#include "Data/Utility.h"
#include "GUI/GUIMgr.h"
#include "Globals.h"
#include "LayerMgr.h"
#include "scene/Scene.h"

void Engine::init() {
    layerMgr = new LayerMgr();
    layerMgr->addLayers(mainScene);
    // gameInput (on layer 2) and config belong here, in that order; this build has neither.
    utility = new Utility();
    // effectMgr belongs here; this build has none.
    // The fog goes onto layer 2, so the stack must already be there.
    guiMgr = new GUIMgr();
}
