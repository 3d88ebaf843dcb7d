// BoxBatch: many small boxes as one plain draw of world-space triangles, each box's faces turned
// away from the eye left out. A software renderer pays a few microseconds for every instance of an
// instanced draw, whatever its size; a swarm far away is a thousand boxes a few pixels across, which
// cost less worked out here. The vertices carry what the part shader's instances do (colour,
// emission, whether the box receives shadows), so the same fragment shader lights them. Owns its GL
// objects; create, fill and draw it with the context current, on the main thread.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/InstanceData.h"
#include "engine/render/gl/PrimitiveMesh.h"

namespace Engine::Gfx {

class BoxBatch {
public:
    // Attribute locations, those of the part shader's inputs of the same meaning.
    static constexpr GLuint PositionLocation = 0, NormalLocation = 1, ColorLocation = 7, EmissionLocation = 8;

    BoxBatch() = default;
    ~BoxBatch();
    BoxBatch(const BoxBatch&) = delete;
    BoxBatch& operator=(const BoxBatch&) = delete;

    // Once, with the context current: the buffers and the vertex array.
    void Create();
    // Starts a frame's boxes.
    void Clear();
    // Appends the faces of the boxes `boxes` (placed as the instanced box mesh would place them)
    // that face `eye`; returns the first index of what was added (Draw's `first`). A box marked
    // flat (emission w 1: a few pixels across) is one quad instead, facing the eye, that
    // covers about what the box would and is lit as the faces it shows on average. One marked as a
    // leaf (emission w 2: a flattened ball, a wing) is the outline of the tiny ball's equator across
    // its two longer axes, a hexagon lit as the flat side it shows.
    std::size_t Add(const std::vector<InstanceData>& boxes, const glm::vec3& eye);
    std::size_t IndexCount() const { return _indices.size(); }
    // Hands the frame's vertices to GL (a fresh store each frame).
    void Upload();
    // Draws `count` indices from `first` with whatever program is in use.
    void Draw(std::size_t first, std::size_t count) const;

    struct Vertex {
        float position[3];  // world
        float normal[3];    // world, not normalised
        float color[4];     // linear RGBA
        float emission[4];  // linear RGB; w 1 when the box receives no shadows
    };
    // This frame's vertices so far (four a face, or a flat box's quad, two triangles each; six and four
    // triangles a leaf).
    const std::vector<Vertex>& Vertices() const { return _vertices; }

private:
    void AddFlat(const InstanceData& d, const glm::mat3& edges, const glm::vec3& origin, const glm::vec3& eye);
    void AddLeaf(const InstanceData& d, const glm::mat3& edges, const glm::vec3& origin, const glm::vec3& eye);

    std::vector<PrimitiveVertex> _box;  // the unit box: four vertices a face, six faces
    std::vector<Vertex> _vertices;
    std::vector<GLuint> _indices;
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    std::size_t _vertexCapacity = 0, _indexCapacity = 0;
};

}  // namespace Engine::Gfx
