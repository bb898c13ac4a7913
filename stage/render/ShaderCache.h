#pragma once

#include <string>
#include <unordered_map>

namespace stage {

class GLProgram;

// Keys of the built-in programs.
// Textured quads tinted by the vertex colour: texture2D(u_texture, uv) * colour.
inline constexpr const char* kShaderPositionTextureColor = "stage.PositionTextureColor";
// The same, discarding fragments whose alpha is not above u_alphaThreshold (default 0).
inline constexpr const char* kShaderPositionTextureColorAlphaTest = "stage.PositionTextureColorAlphaTest";
// Plain vertex colour, no texture (colour layers, lines, points; u_pointSize, default 1).
inline constexpr const char* kShaderPositionColor = "stage.PositionColor";

// The built-in programs by index, for hot paths (no string look-up).
enum class BuiltinShader { kPositionTextureColor, kPositionTextureColorAlphaTest, kPositionColor };
inline constexpr int kBuiltinShaderCount = 3;

// Programs by key. The built-in ones are made on first request; all are built
// lazily by GLProgram. Main thread only. One per process.
class ShaderCache {
public:
    static ShaderCache* getInstance();
    // Drops every program (tests, shutdown); the cache itself stays, empty.
    static void destroyInstance();

    // The program under `key` (owned by the cache), or null and one log line.
    GLProgram* getProgram(const std::string& key);
    // A built-in program (owned by the cache), made on first request; never null.
    GLProgram* getBuiltinProgram(BuiltinShader shader);
    // Adds or replaces a program under `key` (retained).
    void addProgram(GLProgram* program, const std::string& key);
    // Makes a program from two shader files and adds it under `key`; null on failure.
    GLProgram* loadProgram(const std::string& key, const std::string& vertexFile, const std::string& fragmentFile);
    void removeProgram(const std::string& key);
    size_t getProgramCount() const { return _programs.size(); }

    // The sources of the built-in programs (GLSL ES 1.00).
    static const char* builtinVertexSource(const std::string& key);
    static const char* builtinFragmentSource(const std::string& key);

private:
    friend class EngineContext;
    ShaderCache() = default;
    ~ShaderCache();
    void clear();
    // The engine's reset: every program goes but the built-in ones this cache
    // made from its own sources, which are the same at every start. (Deleting
    // a program that has drawn is not fully undone by every driver before the
    // process ends.)
    void keepOnlyOwnBuiltins();

    std::unordered_map<std::string, GLProgram*> _programs;
    GLProgram* _builtins[kBuiltinShaderCount] = {};
    GLProgram* _madeBuiltins[kBuiltinShaderCount] = {};  // made here, still under their keys
};

}  // namespace stage
