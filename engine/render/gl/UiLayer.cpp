// UiLayer: what changed since the last frame, the redraw of its rects, and the cells laid over.
#include "engine/render/gl/UiLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <spdlog/spdlog.h>

namespace Engine::Gfx {

namespace {

// Keeps a picture of the UI up to date from one frame to the next and blends it over the frame.
// Present first has Prepare compare the new batch with the copy kept from the last redraw, which
// yields a few disjoint rects and the grid of cells holding UI. Redraw then clears those rects and
// draws the whole batch inside each, so unchanged quads that reach into a rect are restored in
// their order. Composite goes last and covers the marked cells with quads that read the picture
// texel for texel. The copy, the cells and the picture must change together, since the next
// comparison trusts them to match.
const char* const LayerVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";

// The picture has the frame's size: each pixel takes its own texel, premultiplied.
const char* const LayerFragment = R"(#version 330 core
uniform sampler2D uLayer;
out vec4 oColor;
void main() { oColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

// The pixels a quad can touch: its corners' bounds, a pixel wider each way, within its run's clip
// and the picture. x, y, right, top; empty when right <= x or top <= y.
struct PixelBox {
    // The right and top bounds are exclusive: x from 9 to 22 holds the 13 pixels 9 to 21, and
    // boxes sharing only an edge do not overlap.
    GLint x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Corners from x 10.2 to 20.5 give 9 to 22: floor and ceil make it 10 to 21, then comes the extra
// pixel each way. A quad wholly left of the picture has both bounds clamped to 0 and so comes out
// empty.
PixelBox QuadPixels(const UiVertex* corners, const UiBatch::Run& run, int width, int height) {
    float lowX = corners[0].x, highX = corners[0].x, lowY = corners[0].y, highY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        lowX = std::min(lowX, corners[i].x), highX = std::max(highX, corners[i].x);
        lowY = std::min(lowY, corners[i].y), highY = std::max(highY, corners[i].y);
    }
    if (!(lowX <= highX && lowY <= highY)) return {};  // not a number: nothing to draw
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    PixelBox b;
    // Clamped while still a float, because converting a float beyond the range of GLint is
    // undefined.
    b.x0 = static_cast<GLint>(std::clamp(std::floor(lowX) - 1, 0.0f, w));
    b.y0 = static_cast<GLint>(std::clamp(std::floor(lowY) - 1, 0.0f, h));
    b.x1 = static_cast<GLint>(std::clamp(std::ceil(highX) + 1, 0.0f, w));
    b.y1 = static_cast<GLint>(std::clamp(std::ceil(highY) + 1, 0.0f, h));
    // A clip that misses the quad can leave the right bound below the left one; Empty() counts
    // such a box as empty too.
    if (run.clipped) {
        b.x0 = std::max(b.x0, run.clip[0]), b.y0 = std::max(b.y0, run.clip[1]);
        b.x1 = std::min(b.x1, run.clip[0] + run.clip[2]), b.y1 = std::min(b.y1, run.clip[1] + run.clip[3]);
    }
    return b;
}

// The smallest box round both, which may take in pixels of neither. Neither box may be empty: an
// all-zero one would stretch the result to the origin.
PixelBox Union(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

long long Area(const PixelBox& b) { return b.Empty() ? 0 : static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0); }

bool Overlap(const PixelBox& a, const PixelBox& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The rects of a frame's changes, at most UiLayer::MaxRedrawRects, none overlapping another. A box
// that overlaps a rect joins it (and the rect then takes in any other it has come to overlap); when
// one rect too many is left, the two whose union adds the fewest pixels are merged.
struct ChangedRects {
    // One slot more than the limit, so that Add can store a new box before it decides which two to
    // merge.
    PixelBox rects[UiLayer::MaxRedrawRects + 1];
    int count = 0;

    void Add(const PixelBox& b) {
        // Dropped here because Union and the cost below count on boxes that hold pixels.
        if (b.Empty()) return;
        rects[count++] = b;
        Settle(count - 1);
        if (count <= UiLayer::MaxRedrawRects) return;
        int bestA = 0, bestB = 1;
        // Minus one means no pair yet. The rects are disjoint here, so a real cost is never
        // negative.
        long long bestCost = -1;
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                // The pixels a merge would draw for nothing: two 10 x 10 boxes with a gap of 10
                // between them, side by side, have a union of 300 pixels and cost 300 - 100 - 100
                // = 100.
                const long long cost = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (bestCost < 0 || cost < bestCost) bestCost = cost, bestA = i, bestB = j;
            }
        rects[bestA] = Union(rects[bestA], rects[bestB]);
        // The last rect fills the hole. bestB is above bestA, so bestA is never the last one and
        // keeps its index.
        rects[bestB] = rects[--count];
        // The union may now reach over a rect that neither part touched, so the rects are made
        // disjoint again.
        Settle(bestA);
    }

private:
    // Merges rect `i` with every other it overlaps, until it overlaps none.
    void Settle(int i) {
        // Each merge starts the scan over, since the grown rect can overlap one already passed. It
        // ends because every merge lowers count.
        for (bool merged = true; merged;) {
            merged = false;
            for (int j = 0; j < count; ++j) {
                if (j == i || !Overlap(rects[i], rects[j])) continue;
                rects[i] = Union(rects[i], rects[j]);
                rects[j] = rects[--count];
                // Rect i was itself the last and has just been moved into slot j, so it is
                // followed there.
                if (i == count) i = j;
                merged = true;
                break;
            }
        }
    }
};

// The run each quad is drawn in.
void RunOfEachQuad(const std::vector<UiBatch::Run>& runs, std::vector<std::uint32_t>& out) {
    // Runs of 2 and 3 quads give 0 0 1 1 1. Indexing the result by quad relies on the runs
    // covering the quads in order, without gaps.
    out.clear();
    for (std::size_t r = 0; r < runs.size(); ++r) out.insert(out.end(), runs[r].quads, static_cast<std::uint32_t>(r));
}

// Whether two quads draw the same pixels: the same corners, clip and (for a sprite) texture.
bool SameQuad(const UiVertex* a, const UiBatch::Run& runA, const UiVertex* b, const UiBatch::Run& runB) {
    // Compares bytes, not values: 0 and -0 count as different, which costs a needless redraw but
    // never misses a change.
    if (std::memcmp(a, b, 4 * sizeof(UiVertex)) != 0) return false;
    if (runA.clipped != runB.clipped) return false;
    if (runA.clipped && !std::equal(std::begin(runA.clip), std::end(runA.clip), runB.clip)) return false;
    // A solid or glyph quad can share a run with sprites, so a new texture for that run leaves its
    // pixels as they were.
    return a[0].mode != static_cast<float>(UiVertex::Sprite) || runA.sprite == runB.sprite;
}

}  // namespace

// The vertex objects go here and not in Release, because they do not depend on the frame's size
// and outlive a resize.
UiLayer::~UiLayer() {
    Release();
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// Zeroes the names and the size, so it can run again without deleting twice and Prepare sees that
// there is no picture.
void UiLayer::Release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_texture) glDeleteTextures(1, &_texture);
    _fbo = _texture = 0;
    _width = _height = 0;
}

bool UiLayer::Create(int width, int height) {
    Release();
    // The shader is built once and kept for later sizes.
    if (!_composite && !_composite.Build("ui layer", LayerVertex, LayerFragment)) return false;
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);
    }
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and the default minifying filter expects mipmaps, without
    // which the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    if (!ok) {
        spdlog::warn("Render: no picture of {} x {} for the UI; it is drawn every frame", width, height);
        Release();
        return false;
    }
    _width = width;
    _height = height;
    // Rounded up so that a partial cell at the edge counts: a height of 1080 gives 1111 / 32 = 34
    // rows, the last one 24 pixels high.
    _columns = (width + CellPixels - 1) / CellPixels;
    _rows = (height + CellPixels - 1) / CellPixels;
    // The new texture's content is undefined, so the next comparison must be skipped and the whole
    // picture drawn.
    _drawn = false;
    return true;
}

long long UiLayer::RedrawnPixels() const {
    long long pixels = 0;
    // The rects do not overlap, so no pixel is counted twice.
    for (int i = 0; i < _dirtyCount; ++i) pixels += static_cast<long long>(_dirty[i][2]) * _dirty[i][3];
    return pixels;
}

// Compares with what the picture shows and, when pixels differ, replaces the copy, the atlas
// generation and the cells in one go. After a failure it returns false on every later call, so
// creation is not tried again each frame.
bool UiLayer::Prepare(const UiBatch& batch, std::uint32_t atlasGeneration, int width, int height) {
    _dirtyCount = 0;
    if (_failed) return false;
    if ((width != _width || height != _height || !_fbo) && !Create(width, height)) {
        _failed = true;
        return false;
    }
    const std::vector<UiVertex>& now = batch.Vertices();
    const std::vector<UiBatch::Run>& runs = batch.Runs();
    ChangedRects changed;
    if (!_drawn || atlasGeneration != _atlasGeneration) {
        changed.Add({0, 0, _width, _height});
    } else if (now.size() != _vertices.size() || runs != _runs ||
               (!now.empty() && std::memcmp(now.data(), _vertices.data(), now.size() * sizeof(UiVertex)) != 0)) {
        // The quads alike at both ends are left; of those between, the ones that moved or changed
        // (quad for quad when as many as before, else all of them, before and now) are drawn again.
        std::vector<std::uint32_t>& runOfOld = _runOfOld;
        std::vector<std::uint32_t>& runOfNew = _runOfNew;
        RunOfEachQuad(_runs, runOfOld);
        RunOfEachQuad(runs, runOfNew);
        const std::size_t oldQuads = _vertices.size() / 4, newQuads = now.size() / 4;
        // Takes an index into the old quads and one into the new, as the two differ once a quad
        // has been inserted or removed.
        auto same = [&](std::size_t a, std::size_t b) {
            return SameQuad(&_vertices[a * 4], _runs[runOfOld[a]], &now[b * 4], runs[runOfNew[b]]);
        };
        std::size_t head = 0, tail = 0;
        // Keeps head and tail from claiming the same quad: with A A before and A A A now, head
        // takes 2, tail may take none, and only the third new quad is redrawn.
        const std::size_t shorter = std::min(oldQuads, newQuads);
        while (head < shorter && same(head, head)) ++head;
        while (tail < shorter - head && same(oldQuads - 1 - tail, newQuads - 1 - tail)) ++tail;
        const bool pairwise = oldQuads == newQuads;
        // The old places are needed as well as the new ones, or a quad that moved or went would
        // stay in the picture.
        for (std::size_t q = head; q < oldQuads - tail; ++q)
            if (!pairwise || !same(q, q)) changed.Add(QuadPixels(&_vertices[q * 4], _runs[runOfOld[q]], _width, _height));
        for (std::size_t q = head; q < newQuads - tail; ++q)
            if (!pairwise || !same(q, q)) changed.Add(QuadPixels(&now[q * 4], runs[runOfNew[q]], _width, _height));
    }
    // Changes wholly outside the picture give no rect. The older copy and cells then stay, as they
    // still describe what the picture shows.
    if (changed.count > 0) {
        for (int i = 0; i < changed.count; ++i) {
            const PixelBox& b = changed.rects[i];
            _dirty[i][0] = b.x0, _dirty[i][1] = b.y0, _dirty[i][2] = b.x1 - b.x0, _dirty[i][3] = b.y1 - b.y0;
        }
        _dirtyCount = changed.count;
        _vertices.assign(now.begin(), now.end());
        _runs.assign(runs.begin(), runs.end());
        _atlasGeneration = atlasGeneration;
        // The cells under any quad now.
        _cells.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), 0);
        // Counts on across the runs, since the vertices lie in one array in run order.
        std::size_t q = 0;
        for (const UiBatch::Run& run : runs)
            for (std::size_t i = 0; i < run.quads; ++i, ++q) MarkCells(&now[q * 4], run);
        _cellsChanged = true;
    }
    _drawn = true;
    return true;
}

void UiLayer::MarkCells(const UiVertex* corners, const UiBatch::Run& run) {
    const PixelBox b = QuadPixels(corners, run, _width, _height);
    if (b.Empty()) return;
    // The right bound is exclusive, hence the - 1: a box from 30 to 64 marks cells 0 and 1, not
    // cell 2.
    const int c0 = b.x0 / CellPixels, c1 = (b.x1 - 1) / CellPixels;
    const int r0 = b.y0 / CellPixels, r1 = (b.y1 - 1) / CellPixels;
    for (int r = r0; r <= r1; ++r)
        std::fill_n(_cells.begin() + r * _columns + c0, c1 - c0 + 1, std::uint8_t{1});
}

// On false the bound framebuffer has not been drawn to, so the caller can still draw the batch
// itself.
bool UiLayer::Present(UiKit& kit, const glm::mat4& toClip, int width, int height) {
    if (!Prepare(kit.batch, kit.atlas.Generation(), width, height)) return false;
    if (_dirtyCount > 0) Redraw(kit, toClip);
    Composite();
    return true;
}

void UiLayer::Redraw(UiKit& kit, const glm::mat4& toClip) {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    // Transparent black, the empty value for premultiplied colour. With an empty batch kit.Draw
    // returns at once, and this clear alone wipes the UI that went away.
    glClearColor(0, 0, 0, 0);
    for (int i = 0; i < _dirtyCount; ++i) {
        // Set for each rect because glClear obeys the scissor and the draw before may have left
        // another one.
        glEnable(GL_SCISSOR_TEST);
        glScissor(_dirty[i][0], _dirty[i][1], _dirty[i][2], _dirty[i][3]);
        glClear(GL_COLOR_BUFFER_BIT);
        kit.Draw(toClip, false, _dirty[i]);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

// Rebuilds the quads only after the cells changed, but draws them on every call, since the frame
// beneath is new each time.
void UiLayer::Composite() {
    if (_cellsChanged) {
        // A quad over each row's stretch of cells that hold UI, in clip space.
        _cellsChanged = false;
        _cellQuads.clear();
        _cellCount = 0;
        // Pixels to clip space: in a picture 1920 wide, cell 30 starts at pixel 960, and 960 * 2 /
        // 1920 - 1 = 0.
        const float sx = 2.0f / static_cast<float>(_width), sy = 2.0f / static_cast<float>(_height);
        for (int r = 0; r < _rows; ++r) {
            for (int c = 0; c < _columns;) {
                if (!_cells[static_cast<std::size_t>(r * _columns + c)]) {
                    ++c;
                    continue;
                }
                int end = c;
                while (end < _columns && _cells[static_cast<std::size_t>(r * _columns + end)]) ++end;
                // Cells 0 1 1 0 1 in a row make two quads and add 3 to the count.
                _cellCount += end - c;
                const float x0 = static_cast<float>(c * CellPixels) * sx - 1,
                            x1 = static_cast<float>(std::min(end * CellPixels, _width)) * sx - 1;
                const float y0 = static_cast<float>(r * CellPixels) * sy - 1,
                            y1 = static_cast<float>(std::min((r + 1) * CellPixels, _height)) * sy - 1;
                const float quad[12] = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
                _cellQuads.insert(_cellQuads.end(), std::begin(quad), std::end(quad));
                c = end;
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        if (_cellQuads.size() > _vboFloats) {
            // At least doubles, so a UI that grows little by little does not reallocate each time.
            // The buffer may be larger than its content, so the draw takes its count from
            // _cellQuads.
            _vboFloats = std::max(_cellQuads.size(), _vboFloats * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboFloats * sizeof(float)), nullptr, GL_DYNAMIC_DRAW);
        }
        if (!_cellQuads.empty())
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_cellQuads.size() * sizeof(float)),
                            _cellQuads.data());
    }
    if (_cellQuads.empty()) return;
    _composite.Use();
    glUniform1i(_composite.Uniform("uLayer"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The picture's colour is already multiplied by its alpha; a source factor of alpha would
    // darken translucent pixels a second time.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_cellQuads.size() / 2));
    glBindVertexArray(0);
    // The state UiBatch::Draw leaves.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace Engine::Gfx
