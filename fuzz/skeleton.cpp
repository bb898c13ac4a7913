// Skeleton XML over arbitrary bytes: reading, the finished-data computations
// and a few tween steps over every timeline must never crash, hang or leak.
// The same bytes are also read as an atlas property list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Libs/TavAnimation/animation/Tween.h"
#include "Libs/TavAnimation/display/TextureRegionMng.h"
#include "Libs/TavAnimation/object/SkeletonData.h"
#include "Libs/TavAnimation/object/XMLDataParser.h"
#include "base/Log.h"
#include "io/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::setMinLogLevel(stage::LogLevel::kAssert);  // version and format checks log on most inputs
    stage::setLogSink([](stage::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    SkeletonData* skeleton = XMLDataParser::parseSkeletonDocument(text, size, 0.5f);
    size_t total = 0;
    if (skeleton) {
        for (int a = 0; a < skeleton->animationDataList.size(); ++a) {
            AnimationData* animation = skeleton->animationDataList.getDataAt(a);
            if (!animation) continue;
            for (int m = 0; m < animation->movementDataList.size(); ++m) {
                MovementData* movement = animation->movementDataList.getDataAt(m);
                if (!movement) continue;
                for (int b = 0; b < movement->movementBoneDataList.size(); ++b) {
                    Node output;
                    Tween tween(nullptr, &output);
                    const bool loop = movement->loop;
                    tween.gotoAndPlay(movement->movementBoneDataList.getDataAt(b), movement->duration, loop,
                                      static_cast<float>(movement->tweenEasing));
                    for (float progress : {0.0f, 0.3f, 0.7f, 1.0f, 2.5f}) tween.advanceTime(progress, loop ? 4 : 3);
                    total += static_cast<size_t>(output.z & 1);
                }
            }
        }
        for (const auto& [name, texture] : skeleton->subTextures) total += name.size();
        delete skeleton;
    }
    TextureRegionMng regions;
    regions.readTextureConfig(stage::dictionaryFromString(std::string(text, size)));
    total += regions.regions.size();
    return total == SIZE_MAX ? 1 : 0;
}
