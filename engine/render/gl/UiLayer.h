// UiLayer: the window's UI canvases kept drawn in a picture of their own between frames. Each frame
// the UI pass hands it the batch it built; only the pixels under quads that changed since the last
// frame are drawn again (a few rects round them, so that a change at the top and one at the bottom
// do not draw the whole screen between them again), and the picture is laid over the frame with a few
// quads, over the cells of the screen that hold any UI, instead of drawing every rect and glyph
// again. The same pixels as drawing the batch straight into the frame, within a step of rounding
// (the picture keeps premultiplied colour in 8 bits). Not a scene reader; owned by the overlay's
// UiPass. Main thread, GL context current.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/UiBatch.h"
#include "engine/render/gl/UiKit.h"

namespace Engine::Gfx {

class UiLayer {
public:
    // Cells of the screen the picture is laid over by, pixels a side.
    static constexpr int CellPixels = 32;

    UiLayer() = default;
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // Brings the picture up to the kit's batch (drawn with `toClip`, with the kit's glyph atlas) for
    // a `width` x `height` frame, then lays it over the bound framebuffer. False when the picture
    // cannot be made: then nothing was drawn, and the batch is to be drawn straight.
    bool Present(UiKit& kit, const glm::mat4& toClip, int width, int height);

    // Rects drawn again in a frame at most: a change outside them all merges two of them.
    static constexpr int MaxRedrawRects = 3;

    // Of the last Present: the pixels drawn again into the picture, the rects they were drawn in, and
    // the cells laid over.
    long long RedrawnPixels() const;
    int RedrawnRects() const { return _dirtyCount; }
    int CellsShown() const { return _cellCount; }

private:
    // Works out the rects to draw again (`_dirty`) from the batch and last frame's copy of it.
    bool Prepare(const UiBatch& batch, std::uint32_t atlasGeneration, int width, int height);
    void Redraw(UiKit& kit, const glm::mat4& toClip);
    void Composite();
    bool Create(int width, int height);
    void Release();
    // Marks the cells under a quad's corners (clipped by its run) as holding UI.
    void MarkCells(const UiVertex* corners, const UiBatch::Run& run);

    GLuint _fbo = 0, _texture = 0;
    int _width = 0, _height = 0;
    bool _failed = false;  // the driver refused the picture: the pass draws straight
    // Last frame's batch, as drawn into the picture.
    std::vector<UiVertex> _vertices;
    std::vector<UiBatch::Run> _runs;
    std::vector<std::uint32_t> _runOfOld, _runOfNew;  // the run of each quad, last frame's and this one's
    std::uint32_t _atlasGeneration = 0;
    bool _drawn = false;
    // x, y, width, height of each of this frame's redraws, which do not overlap.
    GLint _dirty[MaxRedrawRects][4] = {};
    int _dirtyCount = 0;
    // Cells holding UI (row by row), and the quads over them in clip space.
    int _columns = 0, _rows = 0;
    std::vector<std::uint8_t> _cells;
    bool _cellsChanged = false;
    std::vector<float> _cellQuads;
    int _cellCount = 0;
    GlShader _composite;
    GLuint _vao = 0, _vbo = 0;
    std::size_t _vboFloats = 0;
};

}  // namespace Engine::Gfx
