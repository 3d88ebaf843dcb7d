// UiBatch: the quads of a UI canvas or of the world's labels gathered into one vertex buffer and
// drawn with one shader in as few draw calls as the sprites allow (solid rects and text never break
// a batch; a change of sprite texture does). The shader draws solid and sprite rects with rounded
// corners, a radial fill and vertical gradients (vertex colours), and distance-field text with an
// outline, all with premultiplied alpha. Colours are display colours, as a designer picks them.
// Not a scene walker: the passes fill it. Owns its GL objects; main thread, context current.
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/GlShader.h"
#include "engine/ui/Rect.h"

namespace Engine::Gfx {

struct UiVertex {
    enum Mode { Solid = 0, Sprite = 1, Glyph = 2 };
    float x = 0, y = 0, z = 0;  // pixels (UI) or metres (world)
    float u = 0, v = 0;
    std::uint8_t color[4] = {255, 255, 255, 255};
    std::uint8_t outline[4] = {0, 0, 0, 0};  // glyphs only
    // Rects: this corner's place from the rect's centre and the rect's half size, pixels.
    float localX = 0, localY = 0, halfWidth = 0, halfHeight = 0;
    float mode = Solid;
    float radiusOrOutline = 0;  // rects: corner radius, pixels; glyphs: outline width, ems
    float fillAmount = 1;       // radial fill, 0 to 1
    float fillCode =
        -1;  // radial fill: origin (0 bottom, 1 right, 2 top, 3 left) + 4 when clockwise; -1 none

    void SetColor(const Color& c);
    void SetOutline(const Color& c);
};

class UiBatch {
public:
    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Builds the shader and buffers; false (logged) when the shader does not build.
    bool Init();
    void Clear();
    // One quad, corners counter-clockwise from the bottom left; `sprite` 0 for none.
    void AddQuad(const UiVertex (&corners)[4], GLuint sprite);
    // The scissor rect (pixels of the target, origin bottom left) of the quads added from now on, or
    // none; a change of clip breaks the batch.
    void SetClip(const Rect* pixels);
    bool Empty() const { return _vertices.empty(); }
    std::size_t QuadCount() const { return _vertices.size() / 4; }

    // Draws the quads added since Clear: `toClip` maps positions to clip space, the glyph atlas is
    // `atlas` (atlasWidth x atlasHeight texels). Blending on, culling off; depth tested without
    // writing when `depthTest`, else not at all. `only` (x, y, width, height in pixels), when given,
    // limits the drawing to that rect. Leaves blending off and depth writes on.
    void Draw(const glm::mat4& toClip, GLuint atlas, Vector2 atlasSize, bool depthTest, const GLint* only = nullptr);
    // Draw calls of the last Draw.
    int DrawCalls() const { return _drawCalls; }

    // A stretch of quads drawn in one call: one sprite (or none) and one clip.
    struct Run {
        std::size_t firstQuad = 0, quads = 0;
        GLuint sprite = 0;
        bool clipped = false;
        GLint clip[4] = {0, 0, 0, 0};  // x, y, width, height

        bool operator==(const Run& o) const {
            return firstQuad == o.firstQuad && quads == o.quads && sprite == o.sprite && clipped == o.clipped &&
                   std::equal(std::begin(clip), std::end(clip), o.clip);
        }
    };
    // What was added since Clear: four corners a quad, and the runs they are drawn in.
    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<Run>& Runs() const { return _runs; }

private:

    GlShader _shader;
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    std::size_t _vertexCapacity = 0, _indexQuads = 0;
    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Run> _runs;
    bool _clipped = false;
    GLint _clip[4] = {0, 0, 0, 0};
    GLint _uToClip = -1, _uAtlas = -1, _uSprite = -1, _uAtlasSize = -1;
    int _drawCalls = 0;
};

}  // namespace Engine::Gfx
