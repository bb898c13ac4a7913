/*
 * Copies a fixed list of shader sources from the directory named by ASSETGEN_SHADER_DIR to the
 * writer's output; one that cannot be opened is reported and fails the run, but the rest are still
 * copied.
 */
#include "ShaderFiles.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace assetgen {

bool writeShaderFiles(AssetWriter& writer) {
    bool ok = true;
    for (const char* name : {"shaderGray.vsh", "shaderGray.fsh", "shaderNormal.fsh", "shaderLighter.fsh"}) {
        std::string source = std::string(ASSETGEN_SHADER_DIR) + "/" + name;
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "assetgen: cannot read %s\n", source.c_str());
            writer.fail();
            ok = false;
            continue;
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The write stands before && so that it still runs after an earlier failure.
        ok = writer.writeBytes(std::string("shaders/") + name, bytes) && ok;
    }
    return ok;
}

}  // namespace assetgen
