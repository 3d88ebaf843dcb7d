// UiBatch: vertex upload, the runs of one sprite each, and the UI shader.
#include "engine/render/gl/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlyphAtlas.h"

namespace Engine::Gfx {

namespace {

// Collects UI quads on the CPU and draws them with one shader that picks plain, sprite or glyph
// shading by a mode stored in the vertices. AddQuad appends four vertices and extends the last run
// or opens a new one; a run shares one clip and at most one sprite, and costs at most one draw
// call. SetClip applies to the quads added after it, and the order of adding is the order of
// painting. Init must succeed before Draw has any effect. Draw leaves the quads in place, so a
// batch can be drawn again until Clear empties it.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The locations must match the order of the attribute table in Init. vParams is flat, so a
// triangle takes it from a single vertex; all four corners of a quad need the same values there.
const char* const Vertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aParams;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vShape;
flat out vec4 vParams;
void main() {
    gl_Position = uToClip * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vShape = aShape;
    vParams = aParams;
}
)";

// Glyphs: the field's value is a distance in ems (positive inside); the texels a screen pixel
// spans give the ems of one pixel, so the edge is one pixel soft at any size and in perspective.
const char* const Fragment = R"(#version 330 core
uniform sampler2D uAtlas;
uniform sampler2D uSprite;
uniform vec2 uAtlasSize;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vShape;
flat in vec4 vParams;
out vec4 oColor;
const float OnEdge = ON_EDGE;
const float EmsPerUnit = EMS_PER_UNIT;
const float PixelsPerEm = PIXELS_PER_EM;
vec4 Premultiplied(vec4 c) { return vec4(c.rgb * c.a, c.a); }
void main() {
    int mode = int(vParams.x + 0.5);
    if (mode == 2) {
        float d = (texture(uAtlas, vUv).r - OnEdge) * EmsPerUnit;
        vec2 texels = fwidth(vUv) * uAtlasSize;
        float emsPerPixel = max(0.5 * (texels.x + texels.y) / PixelsPerEm, 1e-5);
        float fill = clamp(d / emsPerPixel + 0.5, 0.0, 1.0);
        float outer = clamp((d + vParams.y) / emsPerPixel + 0.5, 0.0, 1.0);
        vec4 f = Premultiplied(vColor) * fill;
        vec4 o = Premultiplied(vOutline) * outer;
        oColor = f + o * (1.0 - f.a);
        return;
    }
    vec4 c = Premultiplied(vColor);
    if (mode == 1) c *= texture(uSprite, vUv);
    float radius = vParams.y;
    if (radius > 0.0) {
        vec2 q = abs(vShape.xy) - (vShape.zw - radius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (vParams.w >= 0.0) {
        int code = int(vParams.w + 0.5);
        vec2 origin = code % 4 == 0 ? vec2(0, -1) : code % 4 == 1 ? vec2(1, 0) : code % 4 == 2 ? vec2(0, 1) : vec2(-1, 0);
        vec2 p = vShape.xy;
        float cross = p.x * origin.y - p.y * origin.x;
        if (code < 4) cross = -cross;
        float turn = atan(cross, dot(p, origin));
        if (turn < 0.0) turn += 6.2831853;
        if (turn > vParams.z * 6.2831853) discard;
    }
    oColor = c;
}
)";

// Writes the atlas constants into the shader text so both sides use the same numbers.
// std::to_string gives six decimals, 0.5 becoming 0.500000, so even a whole value reads as a float
// in GLSL. Only the first occurrence of each placeholder is replaced.
std::string FragmentSource() {
    std::string s = Fragment;
    auto put = [&s](std::string_view name, float value) {
        const std::size_t at = s.find(name);
        if (at != std::string::npos) s.replace(at, name.size(), std::to_string(value));
    };
    put("ON_EDGE", GlyphAtlas::OnEdge);
    put("EMS_PER_UNIT", GlyphAtlas::EmsPerUnit);
    put("PIXELS_PER_EM", GlyphAtlas::PixelsPerEm);
    return s;
}

}  // namespace

// Channels are clamped and rounded, 0.5 becoming 128. They are stored without premultiplying,
// because the fragment shader multiplies by alpha itself.
void UiVertex::SetColor(const Color& c) {
    color[0] = Byte(c.r), color[1] = Byte(c.g), color[2] = Byte(c.b), color[3] = Byte(c.a);
}

void UiVertex::SetOutline(const Color& c) {
    outline[0] = Byte(c.r), outline[1] = Byte(c.g), outline[2] = Byte(c.b), outline[3] = Byte(c.a);
}

UiBatch::~UiBatch() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// A built shader doubles as the mark that setup is done, so repeated calls return early. The GL
// objects are created only after the build succeeds.
bool UiBatch::Init() {
    if (_shader) return true;
    if (!_shader.Build("ui", Vertex, FragmentSource())) return false;
    _uToClip = _shader.Uniform("uToClip");
    _uAtlas = _shader.Uniform("uAtlas");
    _uSprite = _shader.Uniform("uSprite");
    _uAtlasSize = _shader.Uniform("uAtlasSize");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array records this binding, so Draw gets the index buffer by binding _vao alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    struct Attribute {
        GLint size;
        GLenum type;
        std::size_t offset;
    };
    // The last two rows each read four consecutive floats, from localX and from mode. The shader
    // takes the first group as the position from the quad's centre and its half size. The second
    // is the mode, then the corner radius (for glyphs the outline width in ems), the filled
    // fraction of a turn, and a code for the start side and direction, where a negative code means
    // no radial fill.
    const Attribute attributes[] = {
        {3, GL_FLOAT, offsetof(UiVertex, x)},
        {2, GL_FLOAT, offsetof(UiVertex, u)},
        {4, GL_UNSIGNED_BYTE, offsetof(UiVertex, color)},
        {4, GL_UNSIGNED_BYTE, offsetof(UiVertex, outline)},
        {4, GL_FLOAT, offsetof(UiVertex, localX)},
        {4, GL_FLOAT, offsetof(UiVertex, mode)},
    };
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        const Attribute& a = attributes[i];
        glEnableVertexAttribArray(i);
        // Colour bytes are normalised, so 255 arrives in the shader as 1.0.
        glVertexAttribPointer(i, a.size, a.type, a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(sizeof(UiVertex)),
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
    return true;
}

// Also drops the clip, so one left set does not carry over into the next batch. The GL buffers and
// their capacities are kept.
void UiBatch::Clear() {
    _vertices.clear();
    _runs.clear();
    _clipped = false;
}

void UiBatch::SetClip(const Rect* pixels) {
    _clipped = pixels != nullptr;
    if (!pixels) return;
    // Whole pixels covering the rect; an empty or inverted rect clips everything.
    const float x0 = std::floor(pixels->x), y0 = std::floor(pixels->y);
    const float x1 = std::ceil(pixels->x + pixels->width), y1 = std::ceil(pixels->y + pixels->height);
    _clip[0] = static_cast<GLint>(x0);
    _clip[1] = static_cast<GLint>(y0);
    // An x of 10.4 with width 5.2 becomes 10 to 16, a width of 6. The clamp to 0 matters because
    // glScissor rejects negative sizes.
    _clip[2] = static_cast<GLint>(std::max(0.0f, x1 - x0));
    _clip[3] = static_cast<GLint>(std::max(0.0f, y1 - y0));
}

void UiBatch::AddQuad(const UiVertex (&corners)[4], GLuint sprite) {
    // A quad without a sprite joins any run of its clip; one with a sprite needs a run of that
    // sprite or of none.
    const auto sameClip = [this](const Run& r) {
        // The rects are compared only when clipping is on, since _clip keeps its old numbers after
        // SetClip(nullptr).
        return r.clipped == _clipped && (!_clipped || std::equal(std::begin(_clip), std::end(_clip), r.clip));
    };
    // Only the last run is considered, which keeps the painting order. Under one clip, quads with
    // sprites 0, 5, 0, 7 make two runs: the first three share sprite 5, and 7 opens the second.
    if (_runs.empty() || !sameClip(_runs.back()) ||
        (sprite && _runs.back().sprite && _runs.back().sprite != sprite)) {
        // QuadCount is read before the vertices are appended, so it is the index of this quad.
        _runs.push_back({QuadCount(), 0, sprite, _clipped, {_clip[0], _clip[1], _clip[2], _clip[3]}});
    }
    Run& run = _runs.back();
    if (sprite) run.sprite = sprite;
    ++run.quads;
    _vertices.insert(_vertices.end(), std::begin(corners), std::end(corners));
}

// Draws the runs in order; `only`, if given, is a pixel rect as x, y, width, height that limits
// them all further. The call sets the GL state it needs and leaves fixed values behind rather than
// restoring what was there.
void UiBatch::Draw(const glm::mat4& toClip, GLuint atlas, Vector2 atlasSize, bool depthTest, const GLint* only) {
    _drawCalls = 0;
    if (!_shader || _vertices.empty()) return;
    const std::size_t quads = QuadCount();
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto bytes = static_cast<GLsizeiptr>(_vertices.size() * sizeof(UiVertex));
    if (_vertices.size() > _vertexCapacity) {
        // Capacity counts vertices and at least doubles, so a slowly growing batch rarely
        // reallocates: with room for 100, a batch of 120 makes room for 200.
        _vertexCapacity = std::max(_vertices.size(), _vertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity * sizeof(UiVertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _vertices.data());
    // The index pattern depends only on the quad's number, quad 2 being 8, 9, 10, 8, 10, 11, so it
    // is uploaded only when the batch outgrows it and also serves smaller batches.
    if (quads > _indexQuads) {
        _indexQuads = std::max(quads, _indexQuads * 2);
        _indices.resize(_indexQuads * 6);
        for (std::size_t q = 0; q < _indexQuads; ++q) {
            const auto b = static_cast<std::uint32_t>(q * 4);
            const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(std::begin(quad), std::end(quad),
                      _indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)), _indices.data(),
                     GL_STATIC_DRAW);
    }

    _shader.Use();
    glUniformMatrix4fv(_uToClip, 1, GL_FALSE, glm::value_ptr(toClip));
    glUniform1i(_uAtlas, 0);
    glUniform1i(_uSprite, 1);
    glUniform2f(_uAtlasSize, atlasSize.x, atlasSize.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glEnable(GL_BLEND);
    // The shader outputs premultiplied colour, so the source factor is ONE; multiplying by alpha
    // again would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Quads test against depth at most and never write it, so overlapping quads blend in the order
    // they were added.
    glDepthMask(GL_FALSE);
    for (const Run& run : _runs) {
        if (run.clipped && only) {
            // The overlap of the run's clip and the rect drawn; a run outside it is left out.
            const GLint x0 = std::max(run.clip[0], only[0]), y0 = std::max(run.clip[1], only[1]);
            const GLint x1 = std::min(run.clip[0] + run.clip[2], only[0] + only[2]),
                        y1 = std::min(run.clip[1] + run.clip[3], only[1] + only[3]);
            // A clip of {10, 10, 100, 50} and an `only` of {60, 0, 100, 40} overlap in 60 to 110
            // by 10 to 40, a scissor of 50 x 30.
            if (x1 <= x0 || y1 <= y0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else if (run.clipped || only) {
            const GLint* clip = run.clipped ? run.clip : only;
            glEnable(GL_SCISSOR_TEST);
            glScissor(clip[0], clip[1], clip[2], clip[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, run.sprite);
        // The last argument is a byte offset into the index buffer: a run starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(std::uint32_t)));
        ++_drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    // Depth writes must be back on for later passes, as the mask also blocks glClear from clearing
    // depth.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace Engine::Gfx
