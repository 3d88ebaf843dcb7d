// ParticlePass: draws the live particles of every enabled ParticleSystem as camera-facing soft
// discs, all of them in two instanced draws: the alpha-blended ones far to near, then the additive
// ones (glows, sparks). Depth tested against the meshes without writing depth, unlit and not
// fogged: effects are near the camera and meant to read clearly. Not the simulation: the systems
// move their particles in the frame; this pass only reads them. Never changes the scene. Main
// thread, GL context current; a steady frame allocates nothing once the buffers have grown.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/RenderPass.h"

namespace Engine::Gfx {

class ParticlePass : public RenderPass {
public:
    ParticlePass() = default;
    ~ParticlePass() override;
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool Init() override;
    void Draw(const FrameView& view) override;
    bool Unchanged(const FrameView& view) const override;

    // Of the last Draw: particles drawn and draw calls made.
    int Particles() const { return _particles; }
    int DrawCalls() const { return _drawCalls; }

private:
    // One billboard, as the vertex shader reads it.
    struct Instance {
        glm::vec4 centreSize;  // world position (metres), diameter (metres)
        glm::vec4 color;       // linear RGBA
    };
    void Gather(const FrameView& view);
    void Upload();

    GlShader _shader;
    GLuint _vao = 0, _quad = 0, _instances = 0;
    std::size_t _capacity = 0;  // instances the GL buffer holds
    std::vector<Instance> _alpha, _additive, _staging;
    std::vector<float> _depth;            // of each alpha instance, metres along the view
    std::vector<std::uint32_t> _order;    // alpha instances, far to near
    int _particles = 0, _drawCalls = 0;
};

}  // namespace Engine::Gfx
