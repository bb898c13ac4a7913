#pragma once

#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Bitmap.h"

namespace assetgen {

// Red, green, blue and alpha of an emitter colour, each 0 to 1.
struct ParticleColour {
    float r = 0, g = 0, b = 0, a = 0;
};

// One particle emitter in the common property-list format. Lengths are in the
// emitter's units, times in seconds, angles in degrees (0 along +x, anticlockwise).
struct EmitterDesign {
    std::string name{};   // file "particles/<name>.plist" and its configName
    std::string texture;  // textureFileName; the picture itself is embedded
    int maxParticles = 0;
    float emissionRate = 0;  // particles per second
    float duration = -1;     // -1: endless
    int emitterType = 0;     // 0 gravity, 1 radius
    float angle = 90, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    float gravityX = 0, gravityY = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    float sourceVarianceX = 0, sourceVarianceY = 0;
    float life = 1, lifeVariance = 0;
    ParticleColour startColour{}, startColourVariance{}, finishColour{}, finishColourVariance{};
    float startSize = 10, startSizeVariance = 0, finishSize = 10, finishSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    int blendSource = 770, blendDestination = 1;  // GL_SRC_ALPHA, GL_ONE: additive
};

// The game's five emitters: "Explosion" (the ball bursts), "Test" (a star picked up),
// "ring", "starfirewood" and "starmini" (the celebration bursts).
std::vector<EmitterDesign> emitterDesigns();
// The property-list text of one emitter with its texture embedded.
std::string emitterPlist(const EmitterDesign& design, const Bitmap& texture);
// The white particle pictures by textureFileName ("particleFire.png", "particleStar.png",
// "particleSpark.png"); an empty picture for any other name.
Bitmap particleTexture(const std::string& name);

// Writes "particles/<name>.plist" for every design.
bool writeParticleFiles(AssetWriter& writer);

}  // namespace assetgen
