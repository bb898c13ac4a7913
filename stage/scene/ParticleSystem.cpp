/*
 * Simulates particles for an emitter node and builds emitters from property lists. Loading goes
 * from initWithFile through readFile and initWithDictionary to loadTexture, and the result is kept
 * as a per-name template that later systems copy. Each update first emits through addParticle,
 * then ages and moves every particle one column at a time, and last packs the survivors to the
 * front of the pool. Births record in shared flags which columns live particles use, and the
 * moving and packing steps rely on them to skip the rest. Systems take their seeds from one
 * process-wide sequence, so the order of creation decides what each one emits.
 */
#include "scene/ParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <type_traits>

#include "base/EngineContext.h"
#include "base/Log.h"
#include "base/NumberCast.h"
#include "io/Base64.h"
#include "io/FileUtils.h"
#include "io/Inflate.h"
#include "io/PropertyList.h"
#include "render/Image.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/ParticleSimd.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"
namespace stage {

namespace {

// Both the starting value and the one the sequence returns to when the engine context's callback
// in fileTemplates runs.
constexpr uint32_t kFirstSeed = 0x2545F491u;
uint32_t gSeedSequence = kFirstSeed;

uint32_t nextDefaultSeed() {
    // One splitmix-style step per new system: replays that create systems in
    // the same order get the same seeds.
    gSeedSequence += 0x9E3779B9u;
    // Only the copy is scrambled; the stored sequence just grows by an odd constant, so it passes
    // through all 2^32 values before repeating.
    uint32_t z = gSeedSequence;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    // A xorshift generator whose state is 0 yields 0 for ever, so that one result becomes 1.
    return z ? z : 1;
}

// Reads a number, taking the fallback for a null value and also for NaN or infinity, so callers
// may compare and cast the result without testing for those.
float number(const ValueMap& map, const char* key, float fallback) {
    const Value& value = valueForKey(map, key);
    if (value.isNull()) return fallback;
    float f = value.asFloat();
    return std::isfinite(f) ? f : fallback;
}

// Builds the four keys from the prefix, so "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha. Each channel falls back on its own, and nothing is clamped
// until addParticle.
Color4F color(const ValueMap& map, const char* prefix, const Color4F& fallback) {
    std::string p(prefix);
    return {number(map, (p + "Red").c_str(), fallback.r), number(map, (p + "Green").c_str(), fallback.g),
            number(map, (p + "Blue").c_str(), fallback.b), number(map, (p + "Alpha").c_str(), fallback.a)};
}

// Compares as floats, so a fraction or an unlisted number matches nothing. A value that passes is
// therefore a whole number that can be cast back to uint32_t without loss.
bool isBlendFactor(float value) {
    static const uint32_t kFactors[] = {blend::kZero,     blend::kOne,
                                        blend::kSrcColor, blend::kOneMinusSrcColor,
                                        blend::kSrcAlpha, blend::kOneMinusSrcAlpha,
                                        blend::kDstAlpha, blend::kOneMinusDstAlpha,
                                        blend::kDstColor, blend::kOneMinusDstColor};
    return std::any_of(std::begin(kFactors), std::end(kFactors),
                       [&](uint32_t f) { return static_cast<float>(f) == value; });
}

// NaN fails the first comparison and comes out as 0.
float clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }

// The per-field steps of ParticleSystem::update. Each array is its own
// (restrict), so the compiler steps several particles per instruction.

// Which of the eight particles from `life` have died, particle k as bit k.
unsigned int deadOf8(const float* life) {
#if STAGE_PARTICLES_VECTOR
    // Left to the compiler, these are eight compares and branches.
    const simd::f32x4 zero{};
    // The first load fills bits 0 to 3; the shift moves the second load's four bits up to 4 to 7.
    // Eight floats must be readable from `life`.
    return simd::maskBits(simd::load(life) <= zero) | simd::maskBits(simd::load(life + 4) <= zero) << 4;
#else
    // Lives of 1, 0, 2, -1 and then four positive ones give bits 1 and 3, so 10. Exactly 0 counts
    // as dead, as it does in the motion passes.
    unsigned int dead = 0;
    for (unsigned int k = 0; k < 8; ++k) dead |= (life[k] <= 0 ? 1u : 0u) << k;
    return dead;
#endif
}

// The motion passes age every particle in the same stream and answer
// whether any has died; the dead move too (their values are dropped).

// Gravity mode, branch-free: a particle at the origin has no radial direction.
// With kColorsAndSize, the colour channels and the size take their step here
// too, and with kTurning the rotation: the pass waits on its square root and
// division, so these cost next to nothing here and a pass each on their own.
// A channel that does not change steps by 0, which leaves it as it is. Every
// array is a parameter of its own: restrict is honoured there, so the
// compiler need not check at run time that the arrays do not overlap.
template <bool kColorsAndSize, bool kTurning>
bool gravityStep(unsigned int n, float dt, float gx, float gy, float* __restrict life, float* __restrict x,
                 float* __restrict y, float* __restrict dirX, float* __restrict dirY,
                 const float* __restrict radialAccel, const float* __restrict tangentialAccel, float* __restrict red,
                 float* __restrict green, float* __restrict blue, float* __restrict alpha, float* __restrict size,
                 float* __restrict rotation, const float* __restrict deltaRed, const float* __restrict deltaGreen,
                 const float* __restrict deltaBlue, const float* __restrict deltaAlpha,
                 const float* __restrict deltaSize, const float* __restrict deltaRotation) {
    // An int gathered with |= keeps the loop free of an early exit, so every particle is stepped
    // even after a death is found.
    int died = 0;
    for (unsigned int i = 0; i < n; ++i) {
        const float left = life[i] - dt;
        life[i] = left;
        died |= left <= 0 ? 1 : 0;
        const float px = x[i], py = y[i];
        // One division for both components (within a float step of
        // dividing each by the length).
        const float length = std::sqrt(px * px + py * py);
        const bool away = length > 0;
        // At the origin this is 0 / 1, so the direction is (0, 0) and no NaN arises from dividing
        // by zero. Elsewhere, (3, 4) has length 5 and inverse 0.2, giving the direction (0.6,
        // 0.8).
        const float inverse = (away ? 1.0f : 0.0f) / (away ? length : 1.0f);
        const float rx = px * inverse;
        const float ry = py * inverse;
        // Tangential direction (-ry, rx).
        const float ax = rx * radialAccel[i] + -ry * tangentialAccel[i] + gx;
        const float ay = ry * radialAccel[i] + rx * tangentialAccel[i] + gy;
        // Velocity is stepped first and the position below uses the new one. From rest with an
        // acceleration of 10 and dt 0.1, the velocity becomes 1 and the particle already moves 0.1
        // in this step.
        const float vx = dirX[i] + ax * dt;
        const float vy = dirY[i] + ay * dt;
        dirX[i] = vx;
        dirY[i] = vy;
        x[i] = px + vx * dt;
        y[i] = py + vy * dt;
        if (kColorsAndSize) {
            red[i] += deltaRed[i] * dt;
            green[i] += deltaGreen[i] * dt;
            blue[i] += deltaBlue[i] * dt;
            alpha[i] += deltaAlpha[i] * dt;
            // Size alone needs a floor: a last step that overshoots the lifespan could otherwise
            // carry a shrinking particle below 0.
            size[i] = std::max(0.0f, size[i] + deltaSize[i] * dt);
        }
        if (kTurning) rotation[i] += deltaRotation[i] * dt;
    }
    return died != 0;
}

// Turns the angle and changes the radius, then computes the position afresh from both, so the
// position given at birth is replaced on the first step. `angle` and `degreesPerSecond` hold
// radians here, as addParticle converts them. The minus signs put angle 0 with radius 10 at x =
// -10.
bool radiusStep(unsigned int n, float dt, float* __restrict life, float* __restrict x, float* __restrict y,
                float* __restrict angle, float* __restrict radius, const float* __restrict degreesPerSecond,
                const float* __restrict deltaRadius) {
    int died = 0;
    for (unsigned int i = 0; i < n; ++i) {
        const float left = life[i] - dt;
        life[i] = left;
        died |= left <= 0 ? 1 : 0;
        angle[i] += degreesPerSecond[i] * dt;
        radius[i] += deltaRadius[i] * dt;
        x[i] = -std::cos(angle[i]) * radius[i];
        y[i] = -std::sin(angle[i]) * radius[i];
    }
    return died != 0;
}

// Adds rate times dt to one column. `value` and `rate` must not overlap, which restrict promises
// to the compiler.
void advance(unsigned int n, float dt, float* __restrict value, const float* __restrict rate) {
    for (unsigned int i = 0; i < n; ++i) value[i] += rate[i] * dt;
}

// As advance, never below 0.
void grow(unsigned int n, float dt, float* __restrict value, const float* __restrict rate) {
    for (unsigned int i = 0; i < n; ++i) value[i] = std::max(0.0f, value[i] + rate[i] * dt);
}

}  // namespace

// What initWithDictionary made of a file, to copy into later systems of the
// same name: a burst per star would otherwise parse its file inside a frame.
struct ParticleSystem::FileTemplate {
    unsigned int totalParticles = 0;
    EmitterConfig config;
    Point position;
    PositionType positionType = PositionType::kFree;
    bool autoRemoveOnFinish = false;
    BlendFunc blend = BlendFunc::kAlphaPremultiplied;
    Texture2D* texture = nullptr;  // retained
    Rect textureRect;              // the atlas frame's rectangle; empty: the whole texture
};

namespace {

// The map is built on first use, and at that moment the engine context is given a callback that
// drops the templates and restarts the seed sequence. Purging empties the map but does not delete
// it, so references to the map itself stay valid.
std::map<std::string, ParticleSystem::FileTemplate, std::less<>>& fileTemplates() {
    static auto* templates = [] {
        engine().adopt(EngineContext::kParticleTemplatesSlot, [] {
            ParticleSystem::purgeFileTemplates();
            ParticleSystem::setDefaultRandomSeed(kFirstSeed);
        });
        return new std::map<std::string, ParticleSystem::FileTemplate, std::less<>>();
    }();
    return *templates;
}

}  // namespace

// Runs a throwaway system through initWithFile, whose lasting effect is the template left in the
// map. A name already known costs only a copy.
bool ParticleSystem::preloadFile(const std::string& plistFile) {
    // Initialising the throwaway system draws a seed; putting the sequence back keeps later
    // systems' seeds the same whether or not files were preloaded.
    const uint32_t sequence = gSeedSequence;
    auto* system = new ParticleSystem();
    const bool ok = system->initWithFile(plistFile);
    // It was never autoreleased, so a plain delete ends it. The template keeps its own reference
    // to the texture.
    delete system;
    gSeedSequence = sequence;
    return ok;
}

void ParticleSystem::purgeFileTemplates() {
    // Templates hold raw retained pointers, so the textures must be released before clear() drops
    // the entries.
    for (auto& entry : fileTemplates()) releaseAndNull(entry.second.texture);
    fileTemplates().clear();
}

void ParticleSystem::setDefaultRandomSeed(uint32_t seed) { gSeedSequence = seed; }

// A failed system is deleted directly because it is not in the autorelease pool yet. A successful
// one must be retained, or given to a parent, to outlive that pool.
ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned int count) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(count)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem::~ParticleSystem() { releaseAndNull(_texture); }

// Starts emission from time 0 with an empty pool and a fresh seed. `_config` is left as it is, so
// both loading paths fill it in after this call.
bool ParticleSystem::initWithTotalParticles(unsigned int count) {
    if (!Node::init()) return false;
    setRandomSeed(nextDefaultSeed());
    setTotalParticles(count);
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    return true;
}

// Copies the template of a known name, or reads the file and records one. The copying branch must
// set every field that the reading branch stores, so a new setting from the dictionary needs a
// place in FileTemplate and in both branches.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
    static unsigned int generation = 0;
    // A changed lookup generation means the same name may now resolve to another file, so all
    // templates are dropped before the search.
    if (generation != FileUtils::getLookupGeneration()) {
        purgeFileTemplates();
        generation = FileUtils::getLookupGeneration();
    }
    auto& templates = fileTemplates();
    auto known = templates.find(plistFile);
    if (known != templates.end()) {
        const FileTemplate& t = known->second;
        // Each copy goes through the normal initialisation, so systems of one name still get pools
        // and seeds of their own.
        if (!initWithTotalParticles(t.totalParticles)) return false;
        _config = t.config;
        setPosition(t.position);
        _positionType = t.positionType;
        _autoRemoveOnFinish = t.autoRemoveOnFinish;
        _blend = t.blend;
        // A rectangle with no width means the whole texture. Both setters are virtual, so a
        // derived class sees the same call it would get when reading the file.
        if (t.texture && t.textureRect.size.width > 0) {
            setTextureWithRect(t.texture, t.textureRect);
        } else if (t.texture) {
            setTexture(t.texture);
        }
        _textureFrameRect = t.textureRect;
        return true;
    }
    // A failed read leaves no template, so the next request for this name tries the file again.
    if (!readFile(plistFile)) return false;
    FileTemplate t;
    // This is the pool size after capping, so copies do not go through the cap and its warning
    // again.
    t.totalParticles = getTotalParticles();
    t.config = _config;
    t.position = _position;
    t.positionType = _positionType;
    t.autoRemoveOnFinish = _autoRemoveOnFinish;
    t.blend = _blend;
    // The template takes a reference of its own. FileTemplate has no destructor that releases it,
    // so the copy put in the map takes over this one reference and purgeFileTemplates gives it
    // back.
    assignRetained(t.texture, _texture);
    t.textureRect = _textureFrameRect;
    templates.emplace(plistFile, t);
    return true;
}

// Resolves the name, then loads with the file's own folder as the place to look for textures. An
// empty dictionary counts as a file that cannot be read.
bool ParticleSystem::readFile(const std::string& plistFile) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plistFile);
    ValueMap dictionary = dictionaryFromFile(fullPath);
    if (dictionary.empty()) {
        logAt(LogLevel::kWarning, "ParticleSystem: cannot read %s", plistFile.c_str());
        return false;
    }
    size_t slash = fullPath.find_last_of('/');
    // The slash stays on, so that folder + name is a path: "fx/fire.plist" gives "fx/". Without a
    // slash the folder is empty.
    std::string folder = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
    return initWithDictionary(dictionary, folder, true);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& folder, bool allowTextureFiles) {
    float total = number(dictionary, "maxParticles", 0);
    // A missing key reads as 0 and is refused here, as is 0.5, which would truncate to a pool of
    // no particles.
    if (!(total >= 1)) {
        logAt(LogLevel::kWarning, "ParticleSystem: the dictionary has no maxParticles");
        return false;
    }
    // setTotalParticles caps as well, but capping here logs it, keeps the cast below in range and
    // bases the derived emission rate on the real pool size.
    if (total > static_cast<float>(kMaxTotalParticles)) {
        logAt(LogLevel::kWarning, "ParticleSystem: maxParticles %.0f capped at %u", total, kMaxTotalParticles);
        total = static_cast<float>(kMaxTotalParticles);
    }
    if (!initWithTotalParticles(static_cast<unsigned int>(total))) return false;

    EmitterConfig& c = _config;
    // Starts from defaults, so nothing set on the config earlier survives a new dictionary.
    c = EmitterConfig();
    c.duration = number(dictionary, "duration", kDurationInfinity);
    c.angle = number(dictionary, "angle", 0);
    c.angleVar = number(dictionary, "angleVariance", 0);
    c.life = number(dictionary, "particleLifespan", 1);
    c.lifeVar = number(dictionary, "particleLifespanVariance", 0);
    c.startColor = color(dictionary, "startColor", {1, 1, 1, 1});
    c.startColorVar = color(dictionary, "startColorVariance", {0, 0, 0, 0});
    c.endColor = color(dictionary, "finishColor", {1, 1, 1, 0});
    c.endColorVar = color(dictionary, "finishColorVariance", {0, 0, 0, 0});
    c.startSize = number(dictionary, "startParticleSize", 10);
    c.startSizeVar = number(dictionary, "startParticleSizeVariance", 0);
    // Without a finish size the sentinel is stored, and addParticle then keeps the start size for
    // the whole life.
    c.endSize = number(dictionary, "finishParticleSize", kStartSizeEqualToEndSize);
    c.endSizeVar = number(dictionary, "finishParticleSizeVariance", 0);
    c.startSpin = number(dictionary, "rotationStart", 0);
    c.startSpinVar = number(dictionary, "rotationStartVariance", 0);
    c.endSpin = number(dictionary, "rotationEnd", 0);
    c.endSpinVar = number(dictionary, "rotationEndVariance", 0);
    c.sourcePositionVar =
        Point(number(dictionary, "sourcePositionVariancex", 0), number(dictionary, "sourcePositionVariancey", 0));
    // Only exactly 1 selects radius mode; any other number, or none, means gravity.
    c.mode = number(dictionary, "emitterType", 0) == 1 ? EmitterConfig::Mode::kRadius : EmitterConfig::Mode::kGravity;
    c.gravity = Point(number(dictionary, "gravityx", 0), number(dictionary, "gravityy", 0));
    c.speed = number(dictionary, "speed", 0);
    c.speedVar = number(dictionary, "speedVariance", 0);
    c.radialAccel = number(dictionary, "radialAcceleration", 0);
    c.radialAccelVar = number(dictionary, "radialAccelVariance", 0);
    c.tangentialAccel = number(dictionary, "tangentialAcceleration", 0);
    c.tangentialAccelVar = number(dictionary, "tangentialAccelVariance", 0);
    // The format's maxRadius is where a particle starts and minRadius where it ends, so a larger
    // maximum draws particles inwards.
    c.startRadius = number(dictionary, "maxRadius", 0);
    c.startRadiusVar = number(dictionary, "maxRadiusVariance", 0);
    // A missing minRadius means 0, the centre; a file has to say -1 to keep the start radius.
    c.endRadius = number(dictionary, "minRadius", 0);
    c.endRadiusVar = number(dictionary, "minRadiusVariance", 0);
    c.rotatePerSecond = number(dictionary, "rotatePerSecond", 0);
    c.rotatePerSecondVar = number(dictionary, "rotatePerSecondVariance", 0);
    float rate = number(dictionary, "emissionRate", -1);
    // Without a rate of its own, an emitter gets the one that just keeps its pool full: 100
    // particles living 2 seconds give 50 a second. With no lifespan the rate is 0 and update emits
    // nothing.
    c.emissionRate = rate >= 0 ? rate : (c.life > 0 ? total / c.life : 0);

    // The designer's emitter position is where the node starts.
    setPosition(Point(number(dictionary, "sourcePositionx", 0), number(dictionary, "sourcePositiony", 0)));

    const int positionType = truncateToInt(number(dictionary, "positionType", 0));
    // Any type other than 1 or 2 falls back to kFree.
    _positionType = positionType == 1   ? PositionType::kRelative
                    : positionType == 2 ? PositionType::kGrouped
                                        : PositionType::kFree;
    _autoRemoveOnFinish = valueForKey(dictionary, "autoRemoveOnFinish").asBool();

    float src = number(dictionary, "blendFuncSource", static_cast<float>(blend::kOne));
    float dst = number(dictionary, "blendFuncDestination", static_cast<float>(blend::kOneMinusSrcAlpha));
    // The factors are accepted only as a pair: one unknown value replaces both with normal
    // premultiplied blending. The check comes before the casts, which keeps them exact.
    _blend = (isBlendFactor(src) && isBlendFactor(dst))
                 ? BlendFunc{static_cast<uint32_t>(src), static_cast<uint32_t>(dst)}
                 : BlendFunc::kAlphaPremultiplied;

    // The result is not passed on: a system whose texture cannot be found still initialises and
    // runs, without a picture from this dictionary.
    loadTexture(dictionary, folder, allowTextureFiles);
    return true;
}

// Tries sources in order and stops at the first that works: an atlas frame, an image file, a
// cached texture under the bare name, then the picture embedded in the dictionary. With
// `allowTextureFiles` false only the last is tried.
bool ParticleSystem::loadTexture(const ValueMap& dictionary, const std::string& folder, bool allowTextureFiles) {
    const std::string name = valueForKey(dictionary, "textureFileName").asString();
    TextureCache* cache = TextureCache::getInstance();
    // Cleared first, so that a rectangle from an earlier atlas frame cannot be paired with a whole
    // texture found below.
    _textureFrameRect = Rect();
    if (allowTextureFiles && !name.empty()) {
        // A picture kept on an atlas is its frame there: the particles then
        // batch with the atlas's other pictures.
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        // The picture beside the particle file is preferred to one of the same bare name
        // elsewhere.
        SpriteFrame* frame = frames->findSpriteFrameForFile(folder + name);
        if (!frame && name[0] != '/') frame = frames->findSpriteFrameForFile(name);
        // setTextureWithRect takes a rectangle and no rotation, so a frame stored turned on its
        // atlas is passed over and the search goes on to the files.
        if (frame && frame->getTexture() && !frame->isRotated()) {
            setTextureWithRect(frame->getTexture(), frame->getRect());
            _textureFrameRect = frame->getRect();
            return true;
        }
        FileUtils* files = FileUtils::getInstance();
        std::string path = (name[0] != '/' && files->isFileExist(folder + name)) ? folder + name : name;
        // A file that does not exist, or does not load, is not the end: control falls through to
        // the cache and then to the embedded data.
        if (files->isFileExist(files->fullPathForFilename(path))) {
            if (Texture2D* texture = cache->addImage(path)) {
                setTexture(texture);
                return true;
            }
        }
        // Finds, among others, an embedded picture that an earlier system stored under this name
        // at the end of this method.
        if (Texture2D* texture = cache->textureForKey(name)) {
            setTexture(texture);
            return true;
        }
    }
    const std::string data = valueForKey(dictionary, "textureImageData").asString();
    if (data.empty()) {
        // Only a dictionary that named a texture gets a warning; one with neither a name nor data
        // is quietly left without.
        if (!name.empty()) logAt(LogLevel::kWarning, "ParticleSystem: no texture %s", name.c_str());
        return false;
    }
    std::vector<uint8_t> packed;
    std::vector<uint8_t> bytes;
    Image image;
    bool ok = base64Decode(data, packed) && !packed.empty();
    if (ok) {
        // Embedded pictures are gzip'd; some tools store them plain.
        ok = inflateBounded(packed.data(), packed.size(), kMaxEmbeddedImageBytes, bytes)
                 ? image.initWithData(bytes.data(), bytes.size())
                 : image.initWithData(packed.data(), packed.size());
    }
    Texture2D* texture = ok ? Texture2D::createWithImage(std::move(image)) : nullptr;
    if (!texture) {
        logAt(LogLevel::kWarning, "ParticleSystem: the embedded texture %s cannot be decoded", name.c_str());
        return false;
    }
    // Under the file name, so that later systems of the same file share it.
    if (allowTextureFiles && !name.empty()) cache->addTexture(texture, name);
    setTexture(texture);
    return true;
}

// Counts the columns, allocates one zeroed block for them all and hands each its stretch. With 25
// columns, 100 particles take 2500 floats and posY starts at float 100. The assign may move the
// block, so every column must be pointed again after it; for the same reason a Pool is not copied,
// as the copy's columns would point into the old block.
void ParticleSystem::Pool::reset(unsigned int count) {
    capacity = count;
    size_t columns = 0;
    forEachArray([&columns](Column&) { ++columns; });
    block.assign(columns * count, 0.0f);
    float* next = block.data();
    forEachArray([&next, count](Column& a) {
        a.values = next;
        next += count;
    });
}

// Copies one particle's columns over another's. Columns whose flag is false are skipped and keep
// old contents in the slot, so each flag must be true if any live particle uses that group.
void ParticleSystem::Pool::moveUsed(unsigned int from, unsigned int to, bool turning, bool gravity, bool radiusMode) {
    // timeToLive has to be among these: the packing loop in update tests the moved particle again
    // in its new slot.
    for (Column* a : {&posX, &posY, &originX, &originY, &red, &green, &blue, &alpha, &deltaRed, &deltaGreen, &deltaBlue,
                      &deltaAlpha, &size, &deltaSize, &timeToLive}) {
        (*a)[to] = (*a)[from];
    }
    if (turning) {
        rotation[to] = rotation[from];
        deltaRotation[to] = deltaRotation[from];
    }
    if (gravity) {
        for (Column* a : {&dirX, &dirY, &radialAccel, &tangentialAccel}) (*a)[to] = (*a)[from];
    }
    if (radiusMode) {
        for (Column* a : {&angle, &degreesPerSecond, &radius, &deltaRadius}) (*a)[to] = (*a)[from];
    }
}

// The reset zeroes and may move every column, so the count and the flags describing live particles
// are cleared with it. A count of 0 gives a pool that never emits.
void ParticleSystem::setTotalParticles(unsigned int count) {
    _pool.reset(std::min(count, kMaxTotalParticles));
    _particleCount = 0;
    _anyTurning = _anyGravity = _anyRadius = false;
    _changing = 0;
}

// Gathers one particle from all columns. The fields of a mode it was not born in are whatever its
// slot last held, because addParticle and moveUsed write only the groups in use.
ParticleSystem::Particle ParticleSystem::getParticle(unsigned int index) const {
    Particle p;
    if (index >= _particleCount) return p;
    const Pool& q = _pool;
    p.pos = Point(q.posX[index], q.posY[index]);
    p.origin = Point(q.originX[index], q.originY[index]);
    p.color = {q.red[index], q.green[index], q.blue[index], q.alpha[index]};
    p.deltaColor = {q.deltaRed[index], q.deltaGreen[index], q.deltaBlue[index], q.deltaAlpha[index]};
    p.size = q.size[index];
    p.deltaSize = q.deltaSize[index];
    p.rotation = q.rotation[index];
    p.deltaRotation = q.deltaRotation[index];
    p.timeToLive = q.timeToLive[index];
    p.dir = Point(q.dirX[index], q.dirY[index]);
    p.radialAccel = q.radialAccel[index];
    p.tangentialAccel = q.tangentialAccel[index];
    p.angle = q.angle[index];
    p.degreesPerSecond = q.degreesPerSecond[index];
    p.radius = q.radius[index];
    p.deltaRadius = q.deltaRadius[index];
    return p;
}

void ParticleSystem::setTexture(Texture2D* texture) { assignRetained(_texture, texture); }

void ParticleSystem::setBlendAdditive(bool additive) {
    _blend = additive ? BlendFunc::kAdditive : BlendFunc::kAlphaPremultiplied;
}

// One counts like SrcAlpha as the source, since both are drawn alike; the destination must be One.
// So (One, One) is additive and (One, OneMinusSrcAlpha) is not.
bool ParticleSystem::isBlendAdditive() const {
    return (_blend.src == blend::kSrcAlpha || _blend.src == blend::kOne) && _blend.dst == blend::kOne;
}

// Drops the fraction of a particle still owed. Elapsed time stands still from here, as update
// counts it only while active.
void ParticleSystem::stopSystem() {
    _active = false;
    _emitCounter = 0;
}

// Clearing `_removed` lets a system that was auto-removed finish and be removed again. The random
// source is not reseeded, so the new run continues the sequence and does not repeat the first.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particleCount = 0;
    _anyTurning = _anyGravity = _anyRadius = false;
    _changing = 0;
    _removed = false;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

// Particles and elapsed time are kept, so a node that enters again resumes where it stopped.
void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Fills the next free slot from the config. The caller must make sure there is room, as nothing
// here checks capacity. Every column that a later step may read for this particle has to be
// written, because the slot can hold a dead particle's values.
void ParticleSystem::addParticle(const AffineTransform& nodeToWorld) {
    // The random draws keep their order: a seed gives the same particles.
    const unsigned int i = _particleCount++;
    Pool& q = _pool;
    const EmitterConfig& c = _config;
    // Each variance spreads evenly to both sides: a life of 2 with variance 0.5 gives about 1.5 to
    // 2.5. A negative result becomes 0 below.
    float life = c.life + c.lifeVar * randomMinus1To1();
    const float timeToLive = std::max(0.0f, life);
    q.timeToLive[i] = timeToLive;

    q.posX[i] = c.sourcePosition.x + c.sourcePositionVar.x * randomMinus1To1();
    q.posY[i] = c.sourcePosition.y + c.sourcePositionVar.y * randomMinus1To1();
    // Stays (0, 0) for kGrouped, whose particles follow the node and need no record of where it
    // was.
    Point origin;
    if (_positionType == PositionType::kFree) {
        origin = nodeToWorld.apply(Point());
    } else if (_positionType == PositionType::kRelative) {
        origin = _position;
    }
    q.originX[i] = origin.x;
    q.originY[i] = origin.y;
    // The first birth into an empty pool sets the reference point. It remains the reference even
    // after that particle dies, until the pool has been empty again.
    if (i == 0) {
        _firstOrigin = origin;
        _originsDiffer = false;
    } else if (!(origin == _firstOrigin)) {
        _originsDiffer = true;
    }

    // Per-second rates; a particle without life gets none (it dies next step).
    const float inverseLife = timeToLive > 1e-6f ? 1.0f / timeToLive : 0.0f;
    // Braced initialisers run from left to right, which fixes the order of these draws. Clamping
    // both ends before the rates are taken keeps the fade between them within 0..1 during the
    // particle's life.
    Color4F start{clamp01(c.startColor.r + c.startColorVar.r * randomMinus1To1()),
                  clamp01(c.startColor.g + c.startColorVar.g * randomMinus1To1()),
                  clamp01(c.startColor.b + c.startColorVar.b * randomMinus1To1()),
                  clamp01(c.startColor.a + c.startColorVar.a * randomMinus1To1())};
    Color4F end{clamp01(c.endColor.r + c.endColorVar.r * randomMinus1To1()),
                clamp01(c.endColor.g + c.endColorVar.g * randomMinus1To1()),
                clamp01(c.endColor.b + c.endColorVar.b * randomMinus1To1()),
                clamp01(c.endColor.a + c.endColorVar.a * randomMinus1To1())};
    q.red[i] = start.r;
    q.green[i] = start.g;
    q.blue[i] = start.b;
    q.alpha[i] = start.a;
    // A fade from 1 to 0 over 2 seconds gives -0.5 per second.
    q.deltaRed[i] = (end.r - start.r) * inverseLife;
    q.deltaGreen[i] = (end.g - start.g) * inverseLife;
    q.deltaBlue[i] = (end.b - start.b) * inverseLife;
    q.deltaAlpha[i] = (end.a - start.a) * inverseLife;
    // These bits gather over all live particles and are cleared only when none is left, so a set
    // bit may outlast the particle that needed it. That costs a pass but changes no value.
    if (q.deltaRed[i] != 0) _changing |= kChangingRed;
    if (q.deltaGreen[i] != 0) _changing |= kChangingGreen;
    if (q.deltaBlue[i] != 0) _changing |= kChangingBlue;
    if (q.deltaAlpha[i] != 0) _changing |= kChangingAlpha;

    const float size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
    q.size[i] = size;
    // The sentinel must match exactly, and it skips one random draw, so switching it on or off
    // changes every later value from the same seed.
    if (c.endSize == kStartSizeEqualToEndSize) {
        q.deltaSize[i] = 0;
    } else {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
        q.deltaSize[i] = (endSize - size) * inverseLife;
    }
    float startSpin = c.startSpin + c.startSpinVar * randomMinus1To1();
    float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1();
    q.rotation[i] = startSpin;
    q.deltaRotation[i] = (endSpin - startSpin) * inverseLife;
    // A fixed starting rotation counts as turning too: packing has to move the rotation column
    // even when no rate changes it.
    if (q.rotation[i] != 0 || q.deltaRotation[i] != 0) _anyTurning = true;
    if (q.deltaSize[i] != 0) _changing |= kChangingSize;

    float angle = degreesToRadians(c.angle + c.angleVar * randomMinus1To1());
    if (c.mode == EmitterConfig::Mode::kGravity) {
        _anyGravity = true;
        float speed = c.speed + c.speedVar * randomMinus1To1();
        const Point dir = Point(std::cos(angle), std::sin(angle)) * speed;
        q.dirX[i] = dir.x;
        q.dirY[i] = dir.y;
        q.radialAccel[i] = c.radialAccel + c.radialAccelVar * randomMinus1To1();
        q.tangentialAccel[i] = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
    } else {
        _anyRadius = true;
        float startRadius = c.startRadius + c.startRadiusVar * randomMinus1To1();
        // Drawn even when the next line ignores it for the sentinel, so that setting does not
        // shift the random sequence.
        float endRadius = c.endRadius + c.endRadiusVar * randomMinus1To1();
        q.radius[i] = startRadius;
        q.deltaRadius[i] = c.endRadius == kStartRadiusEqualToEndRadius ? 0 : (endRadius - startRadius) * inverseLife;
        q.angle[i] = angle;
        // Stored in radians per second, as radiusStep feeds the angle straight to cos and sin.
        q.degreesPerSecond[i] = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1());
    }
}

void ParticleSystem::update(float dt) {
    // Written this way round so that NaN is refused along with 0 and negative steps.
    if (!(dt > 0)) return;
    const unsigned int capacity = _pool.capacity;
    if (_active && _config.emissionRate > 0 && capacity > 0) {
        // Worked out once for all births of this step. Only kFree reads it, so the other types
        // skip the walk to the world transform.
        const AffineTransform nodeToWorld =
            _positionType == PositionType::kFree ? nodeToWorldTransform() : AffineTransform::identity();
        // What is owed never exceeds a full pool, so a long stall is no burst.
        _emitCounter = std::min(_emitCounter + dt * _config.emissionRate, static_cast<float>(capacity));
        // At 50 a second and dt 0.05, 2.5 particles are owed: two are born and 0.5 carries over.
        // While the pool is full the debt waits and is paid as places come free.
        while (_particleCount < capacity && _emitCounter >= 1) {
            addParticle(nodeToWorld);
            _emitCounter -= 1;
        }
        _elapsed += dt;
        // Tested after emitting, so the step that passes the duration still gives birth to its
        // share.
        if (_config.duration != kDurationInfinity && _config.duration < _elapsed) stopSystem();
    } else if (_active) {
        _elapsed += dt;
        if (_config.duration != kDurationInfinity && _config.duration < _elapsed) stopSystem();
    }

    // Age and move all, one field stream at a time, then pack the live ones
    // at the front (the last one takes a dead one's place).
    Pool& q = _pool;
    // Includes this step's newborns, which age and move by the full dt like the rest.
    unsigned int n = _particleCount;
    float* const life = q.timeToLive.data();
    // Gravity mode steps the colours, the size and the turn in its own pass
    // once more than one of them changes.
    const bool gravity = _config.mode == EmitterConfig::Mode::kGravity;
    // One changing column is cheaper in its own pass below; from two on they ride along with
    // gravityStep. Alpha and size together are 8 | 16 = 24, two bits, so they do.
    const bool rampsInStep = gravity && std::popcount(unsigned(_changing)) > 1;
    const bool turnInStep = gravity && _anyTurning;
    bool died = false;
    if (gravity) {
        // The empty tag arguments carry each yes or no as a type, so the choice is made once here
        // and not tested for every particle.
        const auto step = [&](auto colorsAndSize, auto turning) {
            return gravityStep<decltype(colorsAndSize)::value, decltype(turning)::value>(
                n, dt, _config.gravity.x, _config.gravity.y, life, q.posX.data(), q.posY.data(), q.dirX.data(),
                q.dirY.data(), q.radialAccel.data(), q.tangentialAccel.data(), q.red.data(), q.green.data(),
                q.blue.data(), q.alpha.data(), q.size.data(), q.rotation.data(), q.deltaRed.data(), q.deltaGreen.data(),
                q.deltaBlue.data(), q.deltaAlpha.data(), q.deltaSize.data(), q.deltaRotation.data());
        };
        using Yes = std::true_type;
        using No = std::false_type;
        died = rampsInStep ? (turnInStep ? step(Yes(), Yes()) : step(Yes(), No()))
                           : (turnInStep ? step(No(), Yes()) : step(No(), No()));
    } else {
        // The pass follows the mode in the config now, for all live particles alike, not the mode
        // each was born in.
        died = radiusStep(n, dt, life, q.posX.data(), q.posY.data(), q.angle.data(), q.radius.data(),
                          q.degreesPerSecond.data(), q.deltaRadius.data());
    }
    if (died) {
        // Eight at a time to the next dead one, where the last particle
        // takes its place and is looked at in its turn.
        for (unsigned int i = 0; i < n;) {
            // The test uses the shrinking `n`, so a group of eight never reaches past the live
            // range; the last few are tested singly.
            if (i + 8 <= n) {
                const unsigned int dead = deadOf8(life + i);
                if (dead == 0) {
                    i += 8;
                    continue;
                }
                // Skips to the lowest set bit: a mask of 20 (bits 2 and 4) moves on by 2, to the
                // first dead particle.
                i += static_cast<unsigned int>(std::countr_zero(dead));
            } else if (!(life[i] <= 0)) {
                ++i;
                continue;
            }
            // `i` stays put, so the particle moved in is tested next. With five particles of which
            // 1 and 4 are dead, 4 moves into slot 1, is found dead, and 3 replaces it, leaving
            // three. Packing does not keep the order of birth.
            if (i != n - 1) q.moveUsed(n - 1, i, _anyTurning, _anyGravity, _anyRadius);
            --n;
        }
    }
    _particleCount = n;
    // The flags can be cleared only here, since with any survivor left it is not known which of
    // them it needs.
    if (n == 0) {
        _anyTurning = _anyGravity = _anyRadius = false;
        _changing = 0;
    }

    // A field no live particle changes is not written: value + 0 * dt is
    // the value. Particles that do not turn keep rotation 0.
    if (!rampsInStep) {
        // Runs after packing, so only survivors are stepped. Columns already stepped inside
        // gravityStep must be left out here, or they would advance twice.
        if (_changing & kChangingRed) advance(n, dt, q.red.data(), q.deltaRed.data());
        if (_changing & kChangingGreen) advance(n, dt, q.green.data(), q.deltaGreen.data());
        if (_changing & kChangingBlue) advance(n, dt, q.blue.data(), q.deltaBlue.data());
        if (_changing & kChangingAlpha) advance(n, dt, q.alpha.data(), q.deltaAlpha.data());
        if (_changing & kChangingSize) grow(n, dt, q.size.data(), q.deltaSize.data());
    }
    // Needed in radius mode only, where radiusStep does not touch the rotation.
    if (_anyTurning && !turnInStep) advance(n, dt, q.rotation.data(), q.deltaRotation.data());

    // `_removed` keeps further direct calls of update from removing the node twice; resetSystem
    // clears it. Without a parent nothing happens yet, and the test is made again at the next
    // update.
    if (!_active && _particleCount == 0 && _autoRemoveOnFinish && !_removed && _parent) {
        _removed = true;
        unscheduleUpdate();
        // The parent may hold the last reference: the pool frees us after this frame.
        retain();
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

}  // namespace stage
