// Particle property lists from arbitrary bytes: plist text to a dictionary,
// then a system initialised from it and run for a few steps. Texture files are
// not opened (only embedded data is decoded), and nothing needs GL.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "io/PropertyList.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystemQuad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        stage::setMinLogLevel(stage::LogLevel::kError);
        return true;
    }();
    (void)quiet;
    stage::ValueMap dictionary = stage::dictionaryFromString(std::string(reinterpret_cast<const char*>(data), size));
    if (auto* system = stage::ParticleSystemQuad::createWithDictionary(dictionary, "", false)) {
        system->setRandomSeed(1);
        for (int i = 0; i < 8; ++i) system->update(1.0f / 30);
        system->updateQuads(system->nodeToWorldTransform());
        if (system->getParticleCount() > system->getTotalParticles()) __builtin_trap();
    }
    stage::AutoreleasePool::current().drain();
    stage::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
