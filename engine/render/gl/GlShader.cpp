// Shader compilation and linking, with the driver's log on failure.
#include "engine/render/gl/GlShader.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace Engine::Gfx {

namespace {

// Returns the shader's name, or 0 once the driver's log has been written and the failed object
// deleted, so a caller has nothing to release after a failure.
GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    // The length goes along because a string_view need not end in a null character.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    spdlog::error("Render: {}: {} shader does not compile: {}", name,
                  stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlShader::~GlShader() {
    if (_program) glDeleteProgram(_program);
}

GlShader& GlShader::operator=(GlShader&& other) noexcept {
    // Without this test a self-move would delete the program and then store its dead name again.
    if (this != &other) {
        if (_program) glDeleteProgram(_program);
        _program = std::exchange(other._program, 0);
    }
    return *this;
}

bool GlShader::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    // The old program goes first, so a failed rebuild leaves the shader empty rather than running
    // the earlier program.
    if (_program) glDeleteProgram(std::exchange(_program, 0));
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // The fragment stage is skipped when the vertex stage fails, so on failure only the vertex
    // shader can be left to delete.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion; it goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        spdlog::error("Render: {}: program does not link: {}", name, log);
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    return true;
}

}  // namespace Engine::Gfx
