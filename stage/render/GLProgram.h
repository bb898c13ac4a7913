#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/GLResource.h"

namespace stage {

// Vertex attribute slots: every program binds its attributes to these by name.
enum VertexAttrib : unsigned int {
    kVertexAttribPosition = 0,   // attribute vec4 a_position
    kVertexAttribColor = 1,      // attribute vec4 a_color
    kVertexAttribTexCoords = 2,  // attribute vec2 a_texCoord
};
inline constexpr const char* kAttributeNamePosition = "a_position";
inline constexpr const char* kAttributeNameColor = "a_color";
inline constexpr const char* kAttributeNameTexCoord = "a_texCoord";
// The usual uniforms, looked up at link time when present.
inline constexpr const char* kUniformNameMVPMatrix = "u_mvpMatrix";            // mat4, set by the renderer
inline constexpr const char* kUniformNameTexture = "u_texture";                // sampler2D, texture unit 0
inline constexpr const char* kUniformNameAlphaThreshold = "u_alphaThreshold";  // float, alpha test
inline constexpr const char* kUniformNamePointSize = "u_pointSize";            // float, points
// vec2, what a texture coordinate is multiplied by: the picture's share of its
// texture's storage (1, 1 unless the storage was padded); set by the renderer.
inline constexpr const char* kUniformNameTexCoordScale = "u_texCoordScale";

// A GLSL ES 1.00 program made of a vertex and a fragment shader. Built
// (compiled and linked) on first use on the GL thread, and built again from
// the kept sources after a context loss. Uniform values are cached: setting
// the value already set does nothing; setting a new value first flushes any
// queued drawing that uses this program.
class GLProgram : public Ref, public GLResource {
public:
    // Largest shader source accepted, in bytes (ours are a few hundred).
    static constexpr size_t kMaxSourceBytes = 256 * 1024;

    // An autoreleased program of the two sources (copied), or null and one log
    // line when either is empty or longer than kMaxSourceBytes.
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // Reads the two files (names resolved by FileUtils) now; null and one log
    // line when either cannot be read or is over kMaxSourceBytes. Compile
    // errors show at `build`.
    static GLProgram* createWithFiles(const std::string& vertexFile, const std::string& fragmentFile);
    ~GLProgram() override;

    // Compiles and links if not done yet (GL thread). False when that failed;
    // the log is kept and written once.
    bool build();
    bool isBuilt() const { return _name != 0; }
    // build() then glUseProgram; false when the program cannot be built.
    bool use();
    unsigned int getName() const { return _name; }
    // The compiler's and linker's messages from the last failed build.
    const std::string& getLog() const { return _log; }

    // Uniform location (-1 when absent or not built). Cached for the usual uniforms.
    int getUniformLocation(const char* name) const;
    int getMVPMatrixLocation() const { return _mvpLocation; }
    int getTextureLocation() const { return _textureLocation; }
    // -1 when the vertex shader has no u_texCoordScale.
    int getTexCoordScaleLocation() const { return _texCoordScaleLocation; }

    // Sets uniforms of this program (binds it); a location of -1 is ignored.
    void setUniform1i(int location, int value);
    void setUniform1f(int location, float value);
    void setUniform2f(int location, float x, float y);
    void setUniform4f(int location, float x, float y, float z, float w);
    void setUniformMatrix4(int location, const float* columnMajor16);
    // By name, for the occasional custom uniform (looks the location up each time).
    void setUniform1f(const char* name, float value) { setUniform1f(getUniformLocation(name), value); }

    // GLResource.
    void onContextLost(bool deleteObjects) override;
    bool rebuildGLObjects() override { return build(); }

private:
    GLProgram() = default;
    bool setCached(int location, const float* values, int count);

    struct CachedUniform {
        int location;
        int count;
        float values[16];
    };
    std::string _vertexSource;
    std::string _fragmentSource;
    std::string _log;
    unsigned int _name = 0;
    bool _failed = false;
    int _mvpLocation = -1;
    int _textureLocation = -1;
    int _texCoordScaleLocation = -1;
    std::vector<CachedUniform> _uniforms;
};

}  // namespace stage
