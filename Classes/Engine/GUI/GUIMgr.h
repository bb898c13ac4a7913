#pragma once

#include <map>

namespace stage {
class LayerColor;
}

class BaseGUI;

// The shared dimming overlay on the GUI layer (layer 2) and a registry of
// screens by id. One instance for the run (the global `guiMgr`).
class GUIMgr {
public:
    static constexpr int kGUILayerIndex = 2;
    static constexpr float kFogFadeSeconds = 0.5f;
    static constexpr int kFogOpacity = 178;

    // Empty registry; creatFog().
    GUIMgr();
    // Takes the overlay off its layer. The screens are not owned.
    virtual ~GUIMgr();
    GUIMgr(const GUIMgr&) = delete;
    GUIMgr& operator=(const GUIMgr&) = delete;

    // Makes the overlay (black, opacity 100), adds it to layer 2 (when the layer
    // stack exists) and hides it. Once: a second call keeps the first overlay.
    void creatFog();
    // Shows the overlay from opacity 0, fading to 178 over 0.5 s (restarted on every call).
    void showFog();
    // Hides the overlay at once.
    void hideFog();
    stage::LayerColor* getFogLayer() const { return fogLayer; }

    // Registers `gui` under id (an id already present keeps its first screen),
    // places it on layer `layerIndex` without showing it, and puts it at (0, 0).
    void addGUI(int id, BaseGUI* gui, int layerIndex);
    void addGUI(int id, BaseGUI* gui) { addGUI(id, gui, kGUILayerIndex); }
    // The registered screen, or null.
    BaseGUI* getGUI(int id) const;
    // onUpdate(dt) on every registered screen, in ascending id.
    void onUpdate(float dt);
    // Do nothing.
    void hideAll() {}
    void clean() {}

protected:
    stage::LayerColor* fogLayer = nullptr;  // retained; a child of layer 2
    std::map<int, BaseGUI*> guis;           // not owned
};
