// PrimitiveMesh: the geometry of the five part shapes (box, sphere, capsule, cylinder, cone), each
// filling the unit cube centred on the origin and upright along +Y, with outward normals, and its
// GL buffers. Not the placement: each part's size and pose come per instance. The capsule is built
// in the vertex shader from the part's size (its caps keep their round shape however it is scaled),
// so its vertices carry which cap they belong to. Owns its GL objects; main thread, context current.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/MeshPart.h"

namespace Engine::Gfx {

struct PrimitiveVertex {
    float position[3];  // in the unit cube; for the capsule, on the sphere of diameter 1
    float normal[3];
    float cap;  // capsule only: +1 top cap and upper rim, -1 bottom; 0 elsewhere
};

// How finely round shapes are cut: segments around the Y axis, rings from pole to pole (even).
struct MeshDetail {
    int segments, rings;
};
// Smooth up close; for parts a few dozen pixels across, an eighth of the triangles; and for parts a
// dozen pixels or less (hundreds of units, far scenery), fewer again: each cut's silhouette strays
// from the true outline by about a pixel at the largest size it is drawn at.
inline constexpr MeshDetail FineDetail{24, 12};
inline constexpr MeshDetail CoarseDetail{10, 6};
inline constexpr MeshDetail TinyDetail{6, 4};

// CPU geometry of a shape, triangles wound counter-clockwise seen from outside (right-handed).
void BuildPrimitive(PrimitiveShape shape, MeshDetail detail, std::vector<PrimitiveVertex>& vertices,
                    std::vector<std::uint16_t>& indices);

class PrimitiveMesh {
public:
    PrimitiveMesh() = default;
    ~PrimitiveMesh();
    PrimitiveMesh(const PrimitiveMesh&) = delete;
    PrimitiveMesh& operator=(const PrimitiveMesh&) = delete;

    // Uploads the shape and sets up a vertex array whose per-instance attributes (locations 3 to
    // 8) read from `instanceBuffer`; see Renderer for their layout.
    void Create(PrimitiveShape shape, MeshDetail detail, GLuint instanceBuffer);
    // Points the per-instance attributes at `firstInstance` in the instance buffer (GL 3.3 has no
    // base instance), then draws `count` instances.
    void DrawInstanced(std::size_t firstInstance, GLsizei count) const;

    GLsizei IndexCount() const { return _indexCount; }

private:
    GLuint _vao = 0, _vbo = 0, _ibo = 0, _instances = 0;
    GLsizei _indexCount = 0;
};

}  // namespace Engine::Gfx
