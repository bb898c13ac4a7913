#pragma once

// The static start-up of the framework services. Holds no state.
class Engine {
public:
    Engine() {}
    ~Engine() {}

    // Makes the framework services into their globals, in this order (each may
    // rely on the ones before it): the layer stack on mainScene (layerMgr), the
    // input layer on layer 2 (gameInput), the animation configuration (config),
    // the helper object (utility), the effect manager (effectMgr), the fog
    // overlay and screen registry (guiMgr). Needs mainScene. gameInput stays
    // null only when the layer stack has no layer 2; nothing here makes the
    // animation catalogue. Call once.
    static void init();
};
