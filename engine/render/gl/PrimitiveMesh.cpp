// PrimitiveMesh: the five shapes and their vertex arrays.
#include "engine/render/gl/PrimitiveMesh.h"

#include <cmath>

#include "engine/render/gl/InstanceData.h"

namespace Engine::Gfx {

namespace {

// Builds the triangles of each shape on the CPU, uploads them once and draws them instanced.
// BuildPrimitive empties the two lists and calls the shape helpers, which append vertices through
// Add and index them from where their own part begins, so several helpers can fill one mesh (a
// cylinder is a side and two discs). Create stores the result in GL buffers and records the fixed
// attributes in a vertex array. DrawInstanced points the per-instance attributes at the wanted
// range before it draws, so Create has to come first.
constexpr float Pi = 3.14159265358979f;

using Vertices = std::vector<PrimitiveVertex>;
using Indices = std::vector<std::uint16_t>;

// Returns the new vertex's index for the caller to build triangles from. Indices are 16-bit, so a
// mesh can have at most 65536 vertices; the fine capsule, with 14 rows of 25, uses 350.
std::uint16_t Add(Vertices& v, float px, float py, float pz, float nx, float ny, float nz, float cap = 0) {
    v.push_back({{px, py, pz}, {nx, ny, nz}, cap});
    return static_cast<std::uint16_t>(v.size() - 1);
}

void Quad(Indices& i, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    // a b c d counter-clockwise seen from outside.
    i.insert(i.end(), {a, b, c, a, c, d});
}

// Corners are not shared between faces, since each face needs its own flat normal: 24 vertices and
// 36 indices.
void Box(Vertices& v, Indices& i) {
    struct Face {
        float n[3], u[3], w[3];  // normal, and two axes with u x w = n
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        std::uint16_t corner[4];
        // These signs walk the corners round the face, counter-clockwise about the normal because
        // u x w = n. For the +X face they give (y, z) = (-0.5, -0.5), (0.5, -0.5), (0.5, 0.5),
        // (-0.5, 0.5). Swapping u and w in a face's row would turn it inside out and have it
        // culled.
        const float su[4] = {-1, 1, 1, -1}, sw[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            float p[3];
            for (int a = 0; a < 3; ++a)
                p[a] = 0.5f * (f.n[a] + su[k] * f.u[a] + sw[k] * f.w[a]);
            corner[k] = Add(v, p[0], p[1], p[2], f.n[0], f.n[1], f.n[2]);
        }
        Quad(i, corner[0], corner[1], corner[2], corner[3]);
    }
}

// Rings of a sphere of diameter 1 from the top pole down; `cap` splits the capsule at the equator,
// where the ring is doubled so the two caps can move apart.
void Sphere(Vertices& v, Indices& i, bool capsule, MeshDetail detail) {
    const int segments = detail.segments, ringCount = detail.rings;
    const int rings = capsule ? ringCount + 1 : ringCount;  // the capsule repeats its equator
    std::vector<int> rowStart;
    for (int r = 0; r <= rings; ++r) {
        int ring = r;
        float cap = 0;
        if (capsule) {
            // With 12 rings, rows 0 to 6 take rings 0 to 6 with cap +1, row 7 takes ring 6 again
            // with cap -1, and row 13 ends on ring 12. The ring count has to be even for the
            // doubled ring to lie on the equator.
            ring = r <= ringCount / 2 ? r : r - 1;
            cap = r <= ringCount / 2 ? 1.0f : -1.0f;
        }
        const float theta = Pi * static_cast<float>(ring) / ringCount;  // from the top
        const float y = std::cos(theta), s = std::sin(theta);
        rowStart.push_back(static_cast<int>(v.size()));
        // One column more than there are segments: the last repeats the first at a full turn, so
        // the triangles below can use column k + 1 without wrapping round.
        for (int k = 0; k <= segments; ++k) {
            const float phi = 2 * Pi * static_cast<float>(k) / segments;
            const float x = s * std::sin(phi), z = s * std::cos(phi);
            // On a unit sphere the point is its own outward normal; halving it gives the position
            // on the sphere of diameter 1.
            Add(v, 0.5f * x, 0.5f * y, 0.5f * z, x, y, z, cap);
        }
    }
    // For the capsule this includes the band between the two equator rows. It has no height here
    // and becomes the straight side once the caps are moved apart.
    for (int r = 0; r < rings; ++r)
        for (int k = 0; k < segments; ++k) {
            const auto a = static_cast<std::uint16_t>(rowStart[r] + k);
            const auto b = static_cast<std::uint16_t>(rowStart[r + 1] + k);
            const auto c = static_cast<std::uint16_t>(b + 1), d = static_cast<std::uint16_t>(a + 1);
            // Down the rings, then around (+phi turns from +Z to +X): counter-clockwise from outside.
            // At a pole the quad has one corner twice: only its other triangle covers anything (a
            // software renderer still pays for setting up the empty one).
            if (r == 0)
                i.insert(i.end(), {a, b, c});
            else if (r == rings - 1)
                i.insert(i.end(), {a, c, d});
            else
                Quad(i, a, b, c, d);
        }
}

// A disc at height y facing up (+1) or down (-1), radius 0.5.
void Disc(Vertices& v, Indices& i, float y, float facing, int segments) {
    // The disc has its own centre and rim vertices even where a side ends on the same circle,
    // because its normals point straight up or down and the side's point outwards.
    const std::uint16_t centre = Add(v, 0, y, 0, 0, facing, 0);
    const std::uint16_t first = static_cast<std::uint16_t>(v.size());
    for (int k = 0; k <= segments; ++k) {
        const float phi = 2 * Pi * static_cast<float>(k) / segments;
        Add(v, 0.5f * std::sin(phi), y, 0.5f * std::cos(phi), 0, facing, 0);
    }
    for (int k = 0; k < segments; ++k) {
        const auto a = static_cast<std::uint16_t>(first + k), b = static_cast<std::uint16_t>(first + k + 1);
        // The rim runs from +Z towards +X, which is counter-clockwise seen from above. A disc
        // facing down is seen from below, so its last two corners are swapped.
        if (facing > 0)
            i.insert(i.end(), {centre, a, b});
        else
            i.insert(i.end(), {centre, b, a});
    }
}

// The side of a cylinder (top radius 0.5) or a cone (top radius 0), from y = -0.5 to 0.5.
void Side(Vertices& v, Indices& i, float topRadius, int segments) {
    // The normal leans up by as much as the side leans in. A cylinder has slope 0 and a level
    // normal; a cone has slope 0.5 and length 1.118, so its normal is 0.894 outwards and 0.447 up,
    // at right angles to the side.
    const float slope = (0.5f - topRadius);  // radius lost over the unit height
    const float len = std::sqrt(1 + slope * slope);
    const std::uint16_t first = static_cast<std::uint16_t>(v.size());
    for (int k = 0; k <= segments; ++k) {
        const float phi = 2 * Pi * static_cast<float>(k) / segments;
        const float sx = std::sin(phi), sz = std::cos(phi);
        const float nx = sx / len, ny = slope / len, nz = sz / len;
        // A cone's top vertices all lie on the apex but keep one normal per column, so the shading
        // still turns round the tip. The second triangle of each of its quads is then empty.
        Add(v, topRadius * sx, 0.5f, topRadius * sz, nx, ny, nz);
        Add(v, 0.5f * sx, -0.5f, 0.5f * sz, nx, ny, nz);
    }
    for (int k = 0; k < segments; ++k) {
        // Vertices alternate top, bottom, so column k starts at first + 2k and the next column's
        // pair is 2 further on.
        const auto top = static_cast<std::uint16_t>(first + 2 * k),
                   bottom = static_cast<std::uint16_t>(top + 1);
        Quad(i, top, bottom, static_cast<std::uint16_t>(bottom + 2), static_cast<std::uint16_t>(top + 2));
    }
}

}  // namespace

// Replaces whatever the two lists held. The box ignores the detail, and the cylinder and cone use
// only its segments.
void BuildPrimitive(PrimitiveShape shape, MeshDetail detail, Vertices& vertices, Indices& indices) {
    const int segments = detail.segments;
    vertices.clear();
    indices.clear();
    switch (shape) {
        case PrimitiveShape::Box:
            Box(vertices, indices);
            break;
        case PrimitiveShape::Sphere:
            Sphere(vertices, indices, false, detail);
            break;
        case PrimitiveShape::Capsule:
            Sphere(vertices, indices, true, detail);
            break;
        case PrimitiveShape::Cylinder:
            Side(vertices, indices, 0.5f, segments);
            Disc(vertices, indices, 0.5f, 1, segments);
            Disc(vertices, indices, -0.5f, -1, segments);
            break;
        case PrimitiveShape::Cone:
            Side(vertices, indices, 0.0f, segments);
            Disc(vertices, indices, -0.5f, -1, segments);
            break;
    }
}

// The instance buffer is not deleted here: it belongs to the caller, which shares it among its
// meshes.
PrimitiveMesh::~PrimitiveMesh() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

void PrimitiveMesh::Create(PrimitiveShape shape, MeshDetail detail, GLuint instanceBuffer) {
    Vertices vertices;
    Indices indices;
    BuildPrimitive(shape, detail, vertices, indices);
    _indexCount = static_cast<GLsizei>(indices.size());
    _instances = instanceBuffer;

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PrimitiveVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array records the index buffer binding, so this has to happen while _vao is
    // bound, and the buffer must not be unbound before the vertex array is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(PrimitiveVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PrimitiveVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PrimitiveVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PrimitiveVertex, cap)));
    // Only the enabling and the divisor are fixed here; a divisor of 1 advances the attribute once
    // per instance instead of once per vertex. The pointers wait for DrawInstanced, since their
    // offset depends on the first instance.
    for (GLuint a = 0; a < InstanceData::Vec4Count; ++a) {
        glEnableVertexAttribArray(InstanceData::FirstLocation + a);
        glVertexAttribDivisor(InstanceData::FirstLocation + a, 1);
    }
    glBindVertexArray(0);
}

void PrimitiveMesh::DrawInstanced(std::size_t firstInstance, GLsizei count) const {
    if (count <= 0) return;
    glBindVertexArray(_vao);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this has to come
    // before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // The first instance becomes a byte offset into the buffer. For first instance 10, the
    // attribute with a = 2 starts at 10 * sizeof(InstanceData) + 32, as each attribute before it
    // takes 16 bytes.
    const std::size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint a = 0; a < InstanceData::Vec4Count; ++a)
        glVertexAttribPointer(InstanceData::FirstLocation + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + a * sizeof(float) * 4));
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr, count);
}

}  // namespace Engine::Gfx
