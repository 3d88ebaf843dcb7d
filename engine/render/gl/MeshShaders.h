// MeshShaders: the GLSL 330 sources of the part shader (instanced primitives, sun and its shadow map,
// ambient, fog, gamma), of the sun's depth pass and of the sky behind everything. Not the uniforms' values:
// Renderer sets those.
#pragma once

#include <string>

#include "engine/render/GraphicsQuality.h"

namespace Engine::Gfx::MeshShaders {

extern const char* const PartVertex;
extern const char* const PartFragment;
extern const char* const ShadowFragment;
// The part fragment's partner for BoxBatch's world-space vertices (the same outputs as PartVertex).
extern const char* const BoxVertex;  // the part vertex shader's partner in the sun's depth pass
extern const char* const SkyVertex;
extern const char* const SkyFragment;
// With SkyVertex: the scene's own picture (sampler uScene) stretched over the whole target.
extern const char* const StretchFragment;

// `source` as built for `preset` (Low, Medium or High): High is the source as it is; the others
// read the ground's noise from a texture of NoiseSize texels a side (sampler uNoise) and take one
// shadow tap, and Low also leaves the sRGB step and the vignette out (the framebuffer encodes).
std::string ForQuality(const char* source, GraphicsQuality preset);
inline constexpr int NoiseSize = 256;

}  // namespace Engine::Gfx::MeshShaders
