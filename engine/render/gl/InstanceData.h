// InstanceData: what one drawn part hands the GPU: its placement without its own size (the rows of
// an affine matrix), its size, its colour and its emission. Plain data, 96 bytes; the layout is
// shared by the renderer's buffer and the vertex shader's per-instance attributes.
#pragma once

#include <epoxy/gl.h>

namespace Engine::Gfx {

struct InstanceData {
    static constexpr GLuint FirstLocation = 3;  // attribute locations 3 to 8
    static constexpr GLuint Vec4Count = 6;

    float rows[3][4];   // world from part, rotation and position only; row-major 3 x 4
    float size[4];      // the part's own scale (x, y, z); w 1 when the part receives no shadows
    float color[4];     // linear RGBA
    float emission[4];  // linear RGB added unlit; w unused by the shader, BoxBatch's flat (1) or leaf (2)
};
static_assert(sizeof(InstanceData) == InstanceData::Vec4Count * 4 * sizeof(float));

}  // namespace Engine::Gfx
