// ParticlePass: gathering the particles, ordering the blended ones and the two instanced draws.
#include "engine/render/gl/ParticlePass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/ParticleSystem.h"

namespace Engine::Gfx {

namespace {

// Spreads a unit quad along the camera's right and up so it always faces the viewer. Corners run
// from -1 to 1, so half the size is applied: size 2 reaches 1 unit each way.
const char* const Vertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = iCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * iCentreSize.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
    vCorner = aCorner;
    vColor = iColor;
}
)";

// A soft round disc; colours are linear, written out in sRGB as the meshes are.
const char* const Fragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 >= 1.0) discard;
    float soft = (1.0 - r2) * (1.0 - r2);
    vec3 c = max(vColor.rgb, vec3(0.0));
    vec3 lo = c * 12.92, hi = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
    oColor = vec4(mix(lo, hi, step(vec3(0.0031308), c)), clamp(vColor.a, 0.0, 1.0) * soft);
}
)";

}  // namespace

// Needs the GL context current. Names still 0 were never created, as when Init failed or did not
// run.
ParticlePass::~ParticlePass() {
    if (_instances) glDeleteBuffers(1, &_instances);
    if (_quad) glDeleteBuffers(1, &_quad);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// Call once, with the context current. The shader is built first, so a failure returns before any
// buffer exists.
bool ParticlePass::Init() {
    if (!_shader.Build("particles", Vertex, Fragment)) return false;
    static constexpr float Corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_quad);
    glGenBuffers(1, &_instances);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _quad);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Corners), Corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        // These offsets are provisional: Draw sets them again for each group.
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>((a - 1) * sizeof(glm::vec4)));
        // Advances once per instance, so all four corners share one particle's values.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

// Splits live particles by blend mode and sorts only the alpha ones, since a sum of additive light
// is the same in any order.
void ParticlePass::Gather(const FrameView& view) {
    _alpha.clear();
    _additive.clear();
    _depth.clear();
    const glm::vec3 forward = glm::normalize(glm::cross(view.right, view.up));  // left-handed: right x up
    for (const ParticleSystem* system : ParticleSystem::All()) {
        if (!system || system->ParticleCount() == 0) continue;
        const Matrix4 toWorld = system->SimulationToWorld();
        const bool local = system->space == ParticleSystem::Space::Local;
        // A local system's particles grow and shrink with its object, as its look does.
        const float scale = local ? glm::length(glm::vec3(toWorld[0])) : 1.0f;
        std::vector<Instance>& out = system->blend == ParticleSystem::Blend::Additive ? _additive : _alpha;
        for (const ParticleSystem::Particle& p : system->Particles()) {
            // A lifetime of 0 counts as fully aged, which avoids the division.
            const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
            const glm::vec3 world = local ? glm::vec3(toWorld * glm::vec4(p.position, 1)) : p.position;
            const float size = p.size * system->SizeFactor(life) * scale;
            const Color c = system->ColorAt(life);
            if (size <= 0 || c.a <= 0) continue;
            out.push_back({glm::vec4(world, size), glm::vec4(c.r, c.g, c.b, c.a)});
            // Keeps _depth parallel to _alpha, which the sort relies on. Depth is measured along
            // the view direction, not as distance from the eye.
            if (&out == &_alpha) _depth.push_back(glm::dot(world - view.eye, forward));
        }
    }
    _order.resize(_alpha.size());
    for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = static_cast<std::uint32_t>(i);
    // Farthest first, so nearer particles blend over those behind. Sorting indices leaves the
    // instances unmoved.
    std::sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) { return _depth[a] > _depth[b]; });
}

// Packs sorted alpha instances first and additive ones after; Draw's two ranges depend on that
// order.
void ParticlePass::Upload() {
    _staging.clear();
    for (std::uint32_t i : _order) _staging.push_back(_alpha[i]);
    _staging.insert(_staging.end(), _additive.begin(), _additive.end());
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    // Grows to twice the need, at least 256: 100 particles reserve 256, 300 reserve 600. Later
    // frames reuse the storage.
    if (_staging.size() > _capacity) {
        _capacity = std::max<std::size_t>(_staging.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_staging.size() * sizeof(Instance)), _staging.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Also false when the last draw had particles and none remain, so one more frame is drawn to clear
// them.
bool ParticlePass::Unchanged(const FrameView&) const {
    if (_particles > 0) return false;
    for (const ParticleSystem* system : ParticleSystem::All())
        if (system && system->ParticleCount() > 0) return false;
    return true;
}

// Resets the counters before the early return, so an empty frame reports 0 and Unchanged can
// become true.
void ParticlePass::Draw(const FrameView& view) {
    _particles = _drawCalls = 0;
    Gather(view);
    if (_alpha.empty() && _additive.empty()) return;
    Upload();

    _shader.Use();
    glUniformMatrix4fv(_shader.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(_shader.Uniform("uRight"), 1, glm::value_ptr(view.right));
    glUniform3fv(_shader.Uniform("uUp"), 1, glm::value_ptr(view.up));
    glBindVertexArray(_vao);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Particles are hidden by solid surfaces but write no depth, so they never cut each other off.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Shifts the attribute pointers because GL 3.3 has no base instance argument. Expects _vao
    // bound.
    auto draw = [this](std::size_t first, std::size_t count) {
        if (count == 0) return;
        // The instance attributes start at this group's first instance.
        glBindBuffer(GL_ARRAY_BUFFER, _instances);
        for (GLuint a = 1; a <= 2; ++a)
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(first * sizeof(Instance) + (a - 1) * sizeof(glm::vec4)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
        ++_drawCalls;
    };
    // The separate alpha factors accumulate coverage: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw(0, _alpha.size());
    // Adds colour weighted by alpha and leaves the target's alpha untouched.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    draw(_alpha.size(), _additive.size());
    _particles = static_cast<int>(_staging.size());

    // Puts depth writes back on; otherwise a later depth clear would have no effect.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

}  // namespace Engine::Gfx
