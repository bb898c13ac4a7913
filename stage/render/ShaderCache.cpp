/*
 * Keeps GL programs by string key and builds the built-in ones from the GLSL sources below when
 * they are first asked for. The map _programs holds one retain for each entry; _builtins and
 * _madeBuiltins are borrowed pointers into it, the first for lookup by index, the second marking
 * programs compiled here from those sources. Adding, removing and clearing must therefore keep all
 * three in step. The engine's reset relies on the marks to tell what may stay.
 */
#include "render/ShaderCache.h"

#include "base/EngineContext.h"
#include "base/Log.h"
#include "base/RetainedMap.h"
#include "render/GLProgram.h"

namespace stage {

namespace {

const char* const kTexturedVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
uniform vec2 u_texCoordScale;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord * u_texCoordScale;
}
)";

const char* const kTexturedFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

const char* const kAlphaTestFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color * v_color;
}
)";

// A uniform that was never set reads 0, so max() turns an unset u_pointSize into points of size 1.
const char* const kColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvpMatrix;
uniform float u_pointSize;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    gl_PointSize = max(u_pointSize, 1.0);
    v_color = a_color;
}
)";

const char* const kColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// The order must match the enum BuiltinShader and the case numbers in the two source functions:
// the same index is used for all of them.
const char* const kBuiltinKeys[kBuiltinShaderCount] = {kShaderPositionTextureColor,
                                                       kShaderPositionTextureColorAlphaTest, kShaderPositionColor};

int builtinIndex(const std::string& key) {
    for (int i = 0; i < kBuiltinShaderCount; ++i)
        if (key == kBuiltinKeys[i]) return i;
    return -1;
}

}  // namespace

ShaderCache* EngineContext::shaderCache() {
    if (!_shaderCache) {
        _shaderCache = new ShaderCache();
        // The callback captures nothing and finds the cache through current() when it runs.
        adopt(kShaderCacheSlot, [] { current()._shaderCache->keepOnlyOwnBuiltins(); });
    }
    return _shaderCache;
}

ShaderCache* ShaderCache::getInstance() { return engine().shaderCache(); }

// Empties the cache but keeps the object, so pointers from getInstance() stay usable; programs got
// from it need a retain of their own to outlive this.
void ShaderCache::destroyInstance() { getInstance()->clear(); }

ShaderCache::~ShaderCache() { clear(); }

void ShaderCache::clear() {
    releaseAllValues(_programs);
    for (GLProgram*& builtin : _builtins) builtin = nullptr;
    for (GLProgram*& made : _madeBuiltins) made = nullptr;
}

// A program that was put under a built-in key by addProgram is released too, since its mark is
// null or differs; the next request then compiles the built-in source again.
void ShaderCache::keepOnlyOwnBuiltins() {
    for (auto it = _programs.begin(); it != _programs.end();) {
        const int index = builtinIndex(it->first);
        if (index >= 0 && it->second == _madeBuiltins[index]) {
            ++it;
            continue;
        }
        if (index >= 0) _builtins[index] = nullptr;
        it->second->release();
        it = _programs.erase(it);
    }
    // Brings the index lookup back in line with what survived: a marked program, or null.
    for (int i = 0; i < kBuiltinShaderCount; ++i) _builtins[i] = _madeBuiltins[i];
}

const char* ShaderCache::builtinVertexSource(const std::string& key) {
    switch (builtinIndex(key)) {
        case 0:
        case 1: return kTexturedVertex;
        case 2: return kColorVertex;
        default: return nullptr;
    }
}

const char* ShaderCache::builtinFragmentSource(const std::string& key) {
    switch (builtinIndex(key)) {
        case 0: return kTexturedFragment;
        case 1: return kAlphaTestFragment;
        case 2: return kColorFragment;
        default: return nullptr;
    }
}

GLProgram* ShaderCache::getBuiltinProgram(BuiltinShader shader) {
    int index = static_cast<int>(shader);
    if (_builtins[index]) return _builtins[index];
    const char* key = kBuiltinKeys[index];
    auto it = _programs.find(key);
    // The map can hold the key while the index slot is empty; the found program is then remembered
    // for the next call.
    if (it != _programs.end()) return _builtins[index] = it->second;
    GLProgram* program = GLProgram::createWithSources(builtinVertexSource(key), builtinFragmentSource(key));
    // This also fills _builtins[index] and clears any old mark, so only the new mark is left to
    // set. A null program changes nothing.
    addProgram(program, key);
    if (program) _madeBuiltins[index] = program;
    return program;
}

GLProgram* ShaderCache::getProgram(const std::string& key) {
    auto it = _programs.find(key);
    if (it != _programs.end()) return it->second;
    int index = builtinIndex(key);
    if (index >= 0) return getBuiltinProgram(static_cast<BuiltinShader>(index));
    logAt(LogLevel::kWarning, "ShaderCache: no program '%s'", key.c_str());
    return nullptr;
}

// The cache takes its own reference; the caller's is untouched. Under a built-in key the new
// program also becomes what getBuiltinProgram returns.
void ShaderCache::addProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    // Retained before the old entry is released, so that adding the same program again under its
    // key cannot drop its last reference.
    program->retain();
    auto it = _programs.find(key);
    if (it != _programs.end()) {
        it->second->release();
        it->second = program;
    } else {
        _programs.emplace(key, program);
    }
    int index = builtinIndex(key);
    if (index >= 0) {
        _builtins[index] = program;
        // A program from elsewhere loses the mark and will not outlive a reset; adding the marked
        // one again keeps it.
        if (_madeBuiltins[index] != program) _madeBuiltins[index] = nullptr;
    }
}

GLProgram* ShaderCache::loadProgram(const std::string& key, const std::string& vertexFile,
                                    const std::string& fragmentFile) {
    GLProgram* program = GLProgram::createWithFiles(vertexFile, fragmentFile);
    if (!program) return nullptr;
    addProgram(program, key);
    return program;
}

void ShaderCache::removeProgram(const std::string& key) {
    auto it = _programs.find(key);
    if (it == _programs.end()) return;
    int index = builtinIndex(key);
    // Both borrowed pointers go before the release, or they would dangle. A later request for a
    // built-in key builds the program anew.
    if (index >= 0) _builtins[index] = _madeBuiltins[index] = nullptr;
    it->second->release();
    _programs.erase(it);
}

}  // namespace stage
