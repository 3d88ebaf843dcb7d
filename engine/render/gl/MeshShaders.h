// MeshShaders: the GLSL 330 sources of the part shader (instanced primitives, sun and its shadow map,
// ambient, fog, gamma), of the sun's depth pass and of the sky behind everything. Not the uniforms' values:
// Renderer sets those.
#pragma once

namespace Engine::Gfx::MeshShaders {

extern const char* const PartVertex;
extern const char* const PartFragment;
extern const char* const ShadowFragment;  // the part vertex shader's partner in the sun's depth pass
extern const char* const SkyVertex;
extern const char* const SkyFragment;

}  // namespace Engine::Gfx::MeshShaders
