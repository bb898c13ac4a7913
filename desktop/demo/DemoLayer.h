#pragma once

#include <string>
#include <vector>

#include "scene/Layer.h"

namespace stage {
class LabelBMFont;
class ParticleSystemQuad;
class Sprite;
class Texture2D;
}  // namespace stage

// The engine demo's one layer, 480 x 800 design units: turning rings, a ball
// bouncing off the edges, dots that rise, fall and fade, pulsing stars, a
// bitmap-font title and frame counter, a TrueType caption and a particle burst
// that goes off every 1.5 s, timed so that one is in full flight when the demo
// ends. Pictures come from the game's assets when they are there and are
// painted in memory otherwise; the burst comes from the first particle file
// found. Main thread only.
class DemoLayer : public stage::Layer {
public:
    // An autoreleased layer for a run of `seconds`; `particleFiles` are tried
    // in order for the burst. Null when the layer cannot be made.
    static DemoLayer* create(float seconds, const std::vector<std::string>& particleFiles);

    // Moves the ball, fires the burst on time and refreshes the counter once a second.
    void update(float dt) override;

    stage::Node* getBall() const { return _ball; }
    stage::Node* getFirstDot() const { return _firstDot; }
    stage::ParticleSystemQuad* getBurst() const { return _burst; }
    // Number of nodes in the layer's tree, the layer included.
    int countNodes() const;

private:
    DemoLayer() = default;
    bool initWithSeconds(float seconds, const std::vector<std::string>& particleFiles);
    void addRings();
    void addDots();
    void addStars();
    void addLabels();
    void addBurst(const std::vector<std::string>& particleFiles);

    stage::Node* _ball = nullptr;
    stage::Node* _firstDot = nullptr;
    stage::LabelBMFont* _counter = nullptr;
    stage::ParticleSystemQuad* _burst = nullptr;
    stage::Point _velocity{170, 230};
    float _elapsed = 0;
    float _nextBurst = 0;
    int _shownSecond = -1;
};
