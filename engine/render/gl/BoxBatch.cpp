// BoxBatch: the boxes' faces worked out on the CPU and streamed as one draw.
#include "engine/render/gl/BoxBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace Engine::Gfx {

BoxBatch::~BoxBatch() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

void BoxBatch::Create() {
    std::vector<std::uint16_t> indices;
    BuildPrimitive(PrimitiveShape::Box, FineDetail, _box, indices);  // faces in order, corners wound a b c d
    // Room for a swarm of a few thousand boxes, so that a steady frame does not grow the lists.
    _vertices.reserve(1 << 15);
    _indices.reserve(3 << 14);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const struct {
        GLuint location;
        GLint size;
        std::size_t offset;
    } attributes[] = {{PositionLocation, 3, offsetof(Vertex, position)},
                      {NormalLocation, 3, offsetof(Vertex, normal)},
                      {ColorLocation, 4, offsetof(Vertex, color)},
                      {EmissionLocation, 4, offsetof(Vertex, emission)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(a.offset));
    }
    glBindVertexArray(0);
}

void BoxBatch::Clear() {
    _vertices.clear();
    _indices.clear();
}

std::size_t BoxBatch::Add(const std::vector<InstanceData>& boxes, const glm::vec3& eye) {
    const std::size_t first = _indices.size();
    for (const InstanceData& d : boxes) {
        // As the part shader places the instanced box: p = rows * (corner * size, 1), n = rows * (normal / size).
        const glm::vec3 size(d.size[0], d.size[1], d.size[2]);
        const glm::vec3 x(d.rows[0][0], d.rows[1][0], d.rows[2][0]), y(d.rows[0][1], d.rows[1][1], d.rows[2][1]),
            z(d.rows[0][2], d.rows[1][2], d.rows[2][2]), origin(d.rows[0][3], d.rows[1][3], d.rows[2][3]);
        const glm::mat3 axes(x, y, z);
        if (d.emission[3] > 0) {
            const glm::mat3 edges(x * size.x, y * size.y, z * size.z);
            if (d.emission[3] > 1)
                AddLeaf(d, edges, origin, eye);
            else
                AddFlat(d, edges, origin, eye);
            continue;
        }
        // A mirrored box turns its faces inside out: the draw's culling then picks, not the eye test.
        const bool mirrored = glm::determinant(axes) * size.x * size.y * size.z < 0;
        for (std::size_t face = 0; face + 4 <= _box.size(); face += 4) {
            const float* n = _box[face].normal;
            const glm::vec3 normal = axes * (glm::vec3(n[0], n[1], n[2]) / size);
            const glm::vec3 centre = origin + axes * (0.5f * glm::vec3(n[0], n[1], n[2]) * size);
            if (!mirrored && glm::dot(normal, eye - centre) <= 0) continue;
            const auto base = static_cast<GLuint>(_vertices.size());
            for (std::size_t k = face; k < face + 4; ++k) {
                const float* p = _box[k].position;
                const glm::vec3 world = origin + axes * (glm::vec3(p[0], p[1], p[2]) * size);
                _vertices.push_back({{world.x, world.y, world.z},
                                     {normal.x, normal.y, normal.z},
                                     {d.color[0], d.color[1], d.color[2], d.color[3]},
                                     {d.emission[0], d.emission[1], d.emission[2], d.size[3]}});
            }
            _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    return first;
}

void BoxBatch::AddFlat(const InstanceData& d, const glm::mat3& edges, const glm::vec3& origin, const glm::vec3& eye) {
    // The box's edges in the world (one per axis) and, for each axis, the face across it: its
    // outward normal towards the eye and the area it shows the eye (a unit-length view).
    const glm::vec3 view = eye - origin;
    const float distance = glm::length(view);
    if (distance <= 0) return;
    const glm::vec3 toEye = view / distance;
    glm::vec3 normal(0);
    float shown = 0, best = -1;
    int face = 0;
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 across = glm::cross(edges[(axis + 1) % 3], edges[(axis + 2) % 3]);
        float area = glm::dot(across, toEye);
        if (area < 0) {
            across = -across;
            area = -area;
        }
        const float length = glm::length(across);
        if (length > 0) normal += across / length * area;  // lit as the faces it shows, by their share
        shown += area;
        if (area > best) {
            best = area;
            face = axis;
        }
    }
    if (best <= 0) return;
    // The face that shows most, grown in its plane to show what the whole box does, on the side
    // towards the eye; wound to face it.
    const float grow = 0.5f * std::sqrt(shown / best);
    glm::vec3 u = edges[(face + 1) % 3] * grow, w = edges[(face + 2) % 3] * grow;
    const glm::vec3 depth = edges[face] * 0.5f;
    const glm::vec3 centre = origin + (glm::dot(depth, toEye) >= 0 ? depth : -depth);
    if (glm::dot(glm::cross(u, w), eye - centre) < 0) std::swap(u, w);
    const auto base = static_cast<GLuint>(_vertices.size());
    for (const glm::vec3& corner : {centre - u - w, centre + u - w, centre + u + w, centre - u + w})
        _vertices.push_back({{corner.x, corner.y, corner.z},
                             {normal.x, normal.y, normal.z},
                             {d.color[0], d.color[1], d.color[2], d.color[3]},
                             {d.emission[0], d.emission[1], d.emission[2], d.size[3]}});
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void BoxBatch::AddLeaf(const InstanceData& d, const glm::mat3& edges, const glm::vec3& origin, const glm::vec3& eye) {
    // The thinnest axis is the leaf's normal; the other two span it, the first of them where the
    // ball's mesh has its axis (y), so the hexagon's corners are those of its equator.
    int thin = 0;
    for (int axis = 1; axis < 3; ++axis)
        if (glm::dot(edges[axis], edges[axis]) < glm::dot(edges[thin], edges[thin])) thin = axis;
    const int first = thin == 1 ? 0 : 1, second = thin == 2 ? 0 : 2;
    glm::vec3 u = 0.5f * edges[first], w = 0.5f * edges[second];
    glm::vec3 normal = glm::cross(u, w);
    if (glm::dot(normal, eye - origin) < 0) {  // mirrored, so that it faces the eye
        normal = -normal;
        u = -u;
    }
    const auto base = static_cast<GLuint>(_vertices.size());
    for (int k = 0; k < 6; ++k) {
        // From +w away from +u: counter-clockwise seen from the side the normal points to.
        constexpr float Sin[6] = {0, 0.8660254f, 0.8660254f, 0, -0.8660254f, -0.8660254f};
        constexpr float Cos[6] = {1, 0.5f, -0.5f, -1, -0.5f, 0.5f};
        const glm::vec3 corner = origin - u * Sin[k] + w * Cos[k];
        _vertices.push_back({{corner.x, corner.y, corner.z},
                             {normal.x, normal.y, normal.z},
                             {d.color[0], d.color[1], d.color[2], d.color[3]},
                             {d.emission[0], d.emission[1], d.emission[2], d.size[3]}});
    }
    for (GLuint k = 1; k + 1 < 6; ++k)
        _indices.insert(_indices.end(), {base, base + k, base + k + 1});
}

void BoxBatch::Upload() {
    if (_indices.empty()) return;
    glBindVertexArray(_vao);  // which holds the index buffer
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    _vertexCapacity = std::max(_vertexCapacity, _vertices.capacity());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    _indexCapacity = std::max(_indexCapacity, _indices.capacity());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity * sizeof(GLuint)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_indices.size() * sizeof(GLuint)),
                    _indices.data());
    glBindVertexArray(0);
}

void BoxBatch::Draw(std::size_t first, std::size_t count) const {
    if (count == 0) return;
    glBindVertexArray(_vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * sizeof(GLuint)));
}

}  // namespace Engine::Gfx
