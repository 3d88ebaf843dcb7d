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

// A material's switches that the low look fixes in a program of the material's own (bits of `look`).
enum LookBits : unsigned { LookUnlit = 1, LookGrain = 2, LookRim = 4, LookVariants = 8 };

// `source` as built for `preset` (Low, Medium or High): High is the source as it is; the others
// read the ground's noise from a texture of NoiseSize texels a side (sampler uNoise) and take one
// shadow tap, and Low instead reads the whole grain, both sizes of it, from one texture of
// GrainSize texels a side (sampler uGrain: GrainCells broad cells of the noise a side, GrainFine
// fine ones across each), leaves the sRGB step and the vignette out (the framebuffer encodes),
// takes the ambient light and the fog as one formula each (uniforms uAmbientTerms and uFogTerms,
// whatever the modes) and builds in the switches of `look` instead of reading them per draw.
std::string ForQuality(const char* source, GraphicsQuality preset, unsigned look = 0);
inline constexpr int NoiseSize = 256;
inline constexpr int GrainCells = 64, GrainFine = 7, GrainSize = GrainCells * GrainFine;

}  // namespace Engine::Gfx::MeshShaders
