// GlShader: a linked OpenGL program built from GLSL 330 core vertex and fragment sources, with
// uniform lookup. Not a material: it knows nothing of the scene. Owns its GL program; create and
// use it only while a GL context is current, on the main thread.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace Engine::Gfx {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    GlShader(GlShader&& other) noexcept : _program(other._program) { other._program = 0; }
    GlShader& operator=(GlShader&& other) noexcept;

    // Compiles and links; on failure logs "Render: <name>: ..." with the driver's message and
    // returns false, leaving the shader empty.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

    explicit operator bool() const { return _program != 0; }
    GLuint Program() const { return _program; }
    void Use() const { glUseProgram(_program); }
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

}  // namespace Engine::Gfx
