#pragma once

#include "AssetWriter.h"

namespace assetgen {

// Copies the shader sources kept beside the generator to "shaders/" byte for byte:
// shaderGray.vsh (shared vertex shader), shaderGray.fsh, shaderNormal.fsh, shaderLighter.fsh.
bool writeShaderFiles(AssetWriter& writer);

}  // namespace assetgen
