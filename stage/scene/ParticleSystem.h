#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Value.h"
#include "scene/Node.h"

namespace stage {

class Texture2D;

// What a particle system emits, as the common particle property-list format
// describes it. Angles in degrees (0 = +x, anticlockwise), sizes and
// distances in points, times in seconds, colours 0..1 with straight alpha.
struct EmitterConfig {
    enum class Mode { kGravity, kRadius };
    Mode mode = Mode::kGravity;
    float duration = -1;     // kDurationInfinity: emits until stopped
    float emissionRate = 0;  // particles per second
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    Point sourcePosition, sourcePositionVar;  // emission point in node space
    float startSize = 10, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1: the start size throughout
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0;  // degrees, clockwise like node rotation
    float endSpin = 0, endSpinVar = 0;
    // Gravity mode.
    Point gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    // Radius mode: particles start at startRadius and move to endRadius while turning.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = -1, endRadiusVar = 0;  // -1: keeps the start radius
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
};

// A particle emitter node: the simulation, without drawing (see
// ParticleSystemQuad). Particles are pooled (no allocation once made), moved
// by `update` (scheduled while the node runs, or called directly), and
// randomised by a source of its own that a seed fixes. Initialisation never
// needs a GL context. Position types: kFree particles stay where they were
// emitted in the world while the node moves; kRelative ones follow the
// parent but not the node's own moves; kGrouped ones move with the node.
class ParticleSystem : public Node {
public:
    enum class PositionType { kFree, kRelative, kGrouped };
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr float kStartRadiusEqualToEndRadius = -1;
    // Cap on the pool size a file may ask for.
    static constexpr unsigned int kMaxTotalParticles = 16384;
    // Largest embedded texture accepted after inflating.
    static constexpr size_t kMaxEmbeddedImageBytes = 16u << 20;

    // One particle's state, as getParticle assembles it from the pool.
    struct Particle {
        Point pos;     // node space, relative to the emission origin
        Point origin;  // where the node was at emission (world or parent space)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Point dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    // An autoreleased system with a pool of `count` particles and a default config.
    static ParticleSystem* createWithTotalParticles(unsigned int count);
    ~ParticleSystem() override;

    bool initWithTotalParticles(unsigned int count);
    // Reads a particle property list (name resolved by FileUtils); textures are
    // looked up next to it. False and one log line when it cannot be read.
    // Each name is read once: later systems of the same name copy what the
    // first one read (until purgeFileTemplates or a change of FileUtils'
    // search paths), without touching the file.
    bool initWithFile(const std::string& plistFile);
    // Forgets what initWithFile read, so the next system of a name reads its file again.
    static void purgeFileTemplates();
    // Reads a file for initWithFile now (at load), without making a system or
    // drawing from the default seed sequence; false when it cannot be read.
    static bool preloadFile(const std::string& plistFile);
    // Reads the format's keys from `dictionary`. The node's position becomes
    // the file's source position. `folder` prefixes a relative texture file
    // name. With `allowTextureFiles` false only embedded texture data is used.
    // False (one log line) when the dictionary has no particles to offer.
    bool initWithDictionary(const ValueMap& dictionary, const std::string& folder, bool allowTextureFiles = true);

    EmitterConfig& getConfig() { return _config; }
    const EmitterConfig& getConfig() const { return _config; }
    float getDuration() const { return _config.duration; }
    void setDuration(float seconds) { _config.duration = seconds; }
    float getEmissionRate() const { return _config.emissionRate; }
    void setEmissionRate(float rate) { _config.emissionRate = rate; }

    // Pool size; changing it drops the live particles.
    unsigned int getTotalParticles() const { return _pool.capacity; }
    void setTotalParticles(unsigned int count);
    unsigned int getParticleCount() const { return _particleCount; }
    // Live particle `index` (below getParticleCount()); a default one past it.
    Particle getParticle(unsigned int index) const;
    bool isFull() const { return _particleCount == _pool.capacity; }

    // Emitting (true from init or reset until the duration ends or stopSystem).
    bool isActive() const { return _active; }
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Drops every particle and starts emitting again from time 0.
    void resetSystem();
    float getElapsed() const { return _elapsed; }

    // Removes the node from its parent once it has stopped and its last
    // particle has died (the node is released at the end of that frame).
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }

    // Texture of every particle (retained); may be null (draws nothing).
    Texture2D* getTexture() const { return _texture; }
    virtual void setTexture(Texture2D* texture);
    // Shows `rect` (design units) of the texture on every particle; here the
    // whole texture, as the base class draws nothing of its own.
    virtual void setTextureWithRect(Texture2D* texture, const Rect& rect) { setTexture(texture); }
    // As given (SrcAlpha factors are drawn as One, colours being premultiplied).
    const BlendFunc& getBlendFunc() const { return _blend; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    // Additive (SrcAlpha, One) or normal premultiplied blending.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;

    // Seeds this system's random source (new systems draw theirs from a
    // process-wide sequence that setDefaultRandomSeed restarts).
    void setRandomSeed(uint32_t seed) { _random = seed ? seed : 0x9E3779B9u; }
    static void setDefaultRandomSeed(uint32_t seed);

    // Emits, moves and retires particles.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    struct FileTemplate;

protected:
    ParticleSystem() = default;
    // initWithFile's reading, without the templates.
    bool readFile(const std::string& plistFile);
    void addParticle(const AffineTransform& nodeToWorld);
    // -1..1 from this system's source (xorshift32: small, fast and the same
    // on every platform). Inline: a birth draws some twenty of these.
    float randomMinus1To1() {
        _random ^= _random << 13;
        _random ^= _random >> 17;
        _random ^= _random << 5;
        return static_cast<float>(_random >> 8) / 8388608.0f - 1.0f;
    }
    bool loadTexture(const ValueMap& dictionary, const std::string& folder, bool allowTextureFiles);
    // The atlas frame's rectangle the texture came from (empty: a whole texture).
    Rect _textureFrameRect;

    // The pool, one array per field: a step streams through only the fields
    // it reads. [0, _particleCount) are alive. Gravity and radius fields are
    // kept apart, as a particle keeps both whatever the mode.
    // One field's array: a stretch of the pool's one block, so that a new
    // system makes one allocation for its particles, not one per field.
    struct Column {
        float* values = nullptr;
        float* data() { return values; }
        const float* data() const { return values; }
        float& operator[](size_t i) { return values[i]; }
        const float& operator[](size_t i) const { return values[i]; }
    };
    struct Pool {
        Pool() = default;
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;
        unsigned int capacity = 0;
        std::vector<float> block;  // every column, one after the other
        Column posX, posY, originX, originY;
        Column red, green, blue, alpha, deltaRed, deltaGreen, deltaBlue, deltaAlpha;
        Column size, deltaSize, rotation, deltaRotation, timeToLive;
        Column dirX, dirY, radialAccel, tangentialAccel;
        Column angle, degreesPerSecond, radius, deltaRadius;

        // Every array, for what is done to all of them alike.
        template <typename F>
        void forEachArray(F&& f) {
            for (Column* a : {&posX,
                              &posY,
                              &originX,
                              &originY,
                              &red,
                              &green,
                              &blue,
                              &alpha,
                              &deltaRed,
                              &deltaGreen,
                              &deltaBlue,
                              &deltaAlpha,
                              &size,
                              &deltaSize,
                              &rotation,
                              &deltaRotation,
                              &timeToLive,
                              &dirX,
                              &dirY,
                              &radialAccel,
                              &tangentialAccel,
                              &angle,
                              &degreesPerSecond,
                              &radius,
                              &deltaRadius}) {
                f(*a);
            }
        }
        // Makes `count` zeroed particles.
        void reset(unsigned int count);
        // Particle `from` overwrites particle `to` in the columns live
        // particles use: the turn's only when `turning`, each mode's only
        // when some particle was born in it.
        void moveUsed(unsigned int from, unsigned int to, bool turning, bool gravity, bool radiusMode);
    };

    EmitterConfig _config;
    Pool _pool;
    unsigned int _particleCount = 0;
    // What the live particles may use, set at each birth and cleared when
    // none is left: any rotation or turn (else every rotation is 0 and stays
    // so), and which modes they were born in.
    bool _anyTurning = false;
    bool _anyGravity = false;
    bool _anyRadius = false;
    // Whether the live particles' origins are not all _firstOrigin (that
    // of the first one born since the pool was last empty): an emitter
    // that stays put gives them all one origin, drawn as one offset.
    bool _originsDiffer = false;
    Point _firstOrigin;
    // Fields some live particle changes over its life (kChanging* bits), set
    // at each birth and cleared when none is left.
    static constexpr uint8_t kChangingRed = 1, kChangingGreen = 2, kChangingBlue = 4, kChangingAlpha = 8,
                             kChangingSize = 16;
    uint8_t _changing = 0;
    float _emitCounter = 0;
    float _elapsed = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    bool _removed = false;
    PositionType _positionType = PositionType::kFree;
    Texture2D* _texture = nullptr;
    BlendFunc _blend = BlendFunc::kAlphaPremultiplied;
    uint32_t _random = 1;
};

}  // namespace stage
