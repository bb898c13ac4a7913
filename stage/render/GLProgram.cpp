/*
 * Turns a pair of shader sources into a linked GL program on first use and remembers the uniform
 * values set on it. Creation only checks and copies the sources; build() does the GL work, and
 * use() and the uniform setters go through it. Each setter binds the program, asks setCached()
 * whether the value is new, and calls GL only then. The sources and the cached values outlive a
 * context loss, so the next build() restores the program with its uniforms.
 */
#include "render/GLProgram.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "render/GLState.h"
#include "render/Renderer.h"

namespace stage {

namespace {

// Returns the shader's name, or 0 with nothing left allocated. The compiler's message is appended
// to `log`, prefixed with the stage it came from; when GL gives no shader object at all, `log`
// stays as it was.
GLuint compile(GLenum type, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(type);
    if (!shader) return 0;
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL counts the terminating zero in the length, so the text is copied through c_str()
        // below to drop it.
        std::string message(length > 0 ? size_t(length) : 0, '\0');
        if (length > 0) glGetShaderInfoLog(shader, length, nullptr, message.data());
        log += (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + std::string(message.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Makes no GL calls, so bad GLSL passes here and shows at build(). The limit is inclusive: 262144
// bytes are accepted, 262145 are not.
GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) {
        logAt(LogLevel::kWarning, "GLProgram: empty shader source");
        return nullptr;
    }
    if (vertexSource.size() > kMaxSourceBytes || fragmentSource.size() > kMaxSourceBytes) {
        logAt(LogLevel::kWarning, "GLProgram: shader source of %zu bytes is over the limit of %zu bytes",
              std::max(vertexSource.size(), fragmentSource.size()), kMaxSourceBytes);
        return nullptr;
    }
    auto* program = new GLProgram();
    program->_vertexSource = vertexSource;
    program->_fragmentSource = fragmentSource;
    program->autorelease();
    return program;
}

GLProgram* GLProgram::createWithFiles(const std::string& vertexFile, const std::string& fragmentFile) {
    FileUtils* files = FileUtils::getInstance();
    // Look at the sizes first: a huge file would be read whole and then handed
    // to the compiler, stalling start-up for nothing.
    for (const std::string* name : {&vertexFile, &fragmentFile}) {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(files->fullPathForFilename(*name), error);
        // A size that cannot be found out is no refusal here: the read below then decides, and an
        // empty result is reported there.
        if (!error && bytes > kMaxSourceBytes) {
            logAt(LogLevel::kWarning, "GLProgram: shader '%s' is %ju bytes, over the limit of %zu bytes", name->c_str(),
                  bytes, kMaxSourceBytes);
            return nullptr;
        }
    }
    std::string vertex = files->getStringFromFile(vertexFile);
    std::string fragment = files->getStringFromFile(fragmentFile);
    if (vertex.empty() || fragment.empty()) {
        logAt(LogLevel::kWarning, "GLProgram: cannot read '%s' or '%s'", vertexFile.c_str(), fragmentFile.c_str());
        return nullptr;
    }
    return createWithSources(vertex, fragment);
}

// Queued draws hold a bare pointer to this program, so they must be flushed before its GL name is
// deleted.
GLProgram::~GLProgram() {
    Renderer::notifyProgramWillChange(this);
    glstate::deleteProgram(_name);
}

// Three states: built (`_name` set), failed (`_failed` set) and not tried yet. A failure is
// remembered, so a broken shader drawn every frame is compiled and logged once, not each time.
bool GLProgram::build() {
    if (_name) return true;
    if (_failed) return false;
    _log.clear();
    GLuint vertex = compile(GL_VERTEX_SHADER, _vertexSource, _log);
    // The fragment shader is compiled only after the vertex shader succeeded, so the log shows one
    // stage's errors at a time.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, _fragmentSource, _log) : 0;
    GLuint program = (vertex && fragment) ? glCreateProgram() : 0;
    if (program) {
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Attribute slots take effect at link time, so they must be bound before glLinkProgram.
        glBindAttribLocation(program, kVertexAttribPosition, kAttributeNamePosition);
        glBindAttribLocation(program, kVertexAttribColor, kAttributeNameColor);
        glBindAttribLocation(program, kVertexAttribTexCoords, kAttributeNameTexCoord);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::string message(length > 0 ? size_t(length) : 0, '\0');
            if (length > 0) glGetProgramInfoLog(program, length, nullptr, message.data());
            _log += "link: " + std::string(message.c_str());
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Once linked (or failed) the shader objects are not needed.
    if (vertex) glDeleteShader(vertex);
    // GL keeps a shader that is still attached until its program is deleted, so this leaves the
    // linked program intact.
    if (fragment) glDeleteShader(fragment);
    if (!program) {
        _failed = true;
        logAt(LogLevel::kError, "GLProgram: build failed: %s", _log.c_str());
        return false;
    }
    _name = program;
    _mvpLocation = glGetUniformLocation(program, kUniformNameMVPMatrix);
    _textureLocation = glGetUniformLocation(program, kUniformNameTexture);
    _texCoordScaleLocation = glGetUniformLocation(program, kUniformNameTexCoordScale);
    // glUniform calls act on the program in use, so it is bound before the defaults and the cached
    // values are set.
    glstate::useProgram(_name);
    if (_textureLocation >= 0) glUniform1i(_textureLocation, 0);
    // Unset it would be zero; the renderer sets it per texture.
    if (_texCoordScaleLocation >= 0) glUniform2f(_texCoordScaleLocation, 1, 1);
    // Values set before a context loss are set again: the same sources link to
    // the same locations.
    for (const CachedUniform& u : _uniforms) {
        // The count tells which GL call the value came from; -1 marks an int kept as a float.
        // Running after the defaults above, a cached value for the same location wins.
        if (u.count == 16)
            glUniformMatrix4fv(u.location, 1, GL_FALSE, u.values);
        else if (u.count == 4)
            glUniform4fv(u.location, 1, u.values);
        else if (u.count == 2)
            glUniform2fv(u.location, 1, u.values);
        else if (u.count == 1)
            glUniform1fv(u.location, 1, u.values);
        else if (u.count == -1)
            glUniform1i(u.location, int(u.values[0]));
    }
    return true;
}

bool GLProgram::use() {
    if (!build()) return false;
    glstate::useProgram(_name);
    return true;
}

// Asks GL on each call and does not build: before the first build the answer is -1, which the
// setters ignore.
int GLProgram::getUniformLocation(const char* name) const {
    if (!_name || !name) return -1;
    return glGetUniformLocation(_name, name);
}

// Returns true when the caller must send the value to GL, having flushed the queue and recorded
// the value first.
bool GLProgram::setCached(int location, const float* values, int count) {
    // setUniform1i passes -1 to mean one int: the value 3 is stored as 3.0f with count -1, so one
    // float is compared and copied.
    int stored = count < 0 ? 1 : count;
    auto find = [&]() -> CachedUniform* {
        for (CachedUniform& u : _uniforms)
            if (u.location == location) return &u;
        return nullptr;
    };
    CachedUniform* entry = find();
    // Compares bytes, not numbers: 0.0 and -0.0 count as different, and a NaN with the same bits
    // as unchanged.
    if (entry && entry->count == count && std::memcmp(entry->values, values, sizeof(float) * size_t(stored)) == 0)
        return false;
    // Queued draws still need the old value. The flush may set this program's
    // matrix, which can grow the cache, so look the entry up again after it.
    Renderer::notifyProgramWillChange(this);
    entry = find();
    if (!entry) {
        _uniforms.push_back(CachedUniform{location, count, {}});
        entry = &_uniforms.back();
    }
    entry->count = count;
    std::memcpy(entry->values, values, sizeof(float) * size_t(stored));
    return true;
}

// use() comes first in each setter, since it builds and binds the program; when the build fails,
// the value is neither sent nor cached.
void GLProgram::setUniform1i(int location, int value) {
    if (location < 0 || !use()) return;
    float v = float(value);
    if (setCached(location, &v, -1)) glUniform1i(location, value);
}

void GLProgram::setUniform1f(int location, float value) {
    if (location < 0 || !use()) return;
    if (setCached(location, &value, 1)) glUniform1f(location, value);
}

void GLProgram::setUniform2f(int location, float x, float y) {
    if (location < 0 || !use()) return;
    const float v[2] = {x, y};
    if (setCached(location, v, 2)) glUniform2f(location, x, y);
}

void GLProgram::setUniform4f(int location, float x, float y, float z, float w) {
    if (location < 0 || !use()) return;
    const float v[4] = {x, y, z, w};
    if (setCached(location, v, 4)) glUniform4f(location, x, y, z, w);
}

void GLProgram::setUniformMatrix4(int location, const float* columnMajor16) {
    if (location < 0 || !columnMajor16 || !use()) return;
    if (setCached(location, columnMajor16, 16)) glUniformMatrix4fv(location, 1, GL_FALSE, columnMajor16);
}

// `_uniforms` is kept on purpose, as build() replays it. Clearing `_failed` gives a program that
// failed in the old context another try in the new one.
void GLProgram::onContextLost(bool deleteObjects) {
    if (deleteObjects) glstate::deleteProgram(_name);
    _name = 0;
    _failed = false;
    _mvpLocation = _textureLocation = -1;
}

}  // namespace stage
