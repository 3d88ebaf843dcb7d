// GlyphAtlas: shelf packing of distance-field glyphs and their upload.
#include "engine/render/gl/GlyphAtlas.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine::Gfx {

namespace {
constexpr int Gutter = 1;  // empty texels between glyphs, so filtering never reads a neighbour
}

GlyphAtlas::GlyphAtlas(const FontSet& fonts, int width, int height)
    : _fonts(&fonts),
      _width(std::max(width, 64)),
      _height(std::max(height, 64)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0) {
    _dirtyBottom = _height;
}

GlyphAtlas::~GlyphAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

// Marks every row dirty, because the texture still holds the old glyphs until the zeroed pixels
// are uploaded over them. The new generation number makes one noted before the call differ.
void GlyphAtlas::Clear() {
    _entries.clear();
    std::fill(_pixels.begin(), _pixels.end(), 0);
    _shelfX = _shelfY = _shelfHeight = 0;
    _dirtyTop = 0;
    _dirtyBottom = _height;
    _full = false;
    ++_generation;
}

// A full atlas is emptied here rather than in Find, so texture coordinates already handed out
// during a frame keep pointing at their own glyphs.
void GlyphAtlas::BeginFrame() {
    if (_full) Clear();
}

// Fills shelves left to right, top to bottom, with the gutter left of and above each glyph. In an
// empty atlas a 10 x 20 glyph lands at (1, 1) and moves _shelfX to 11; the next starts at x 12,
// leaving column 11 blank. On failure x and y are not written.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + Gutter > _width || h + Gutter > _height) return false;
    if (_shelfX + w + Gutter > _width) {  // next shelf
        // The next shelf starts below the tallest glyph of this one; room left on the closed shelf
        // is not used again.
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + h + Gutter > _height) return false;
    x = _shelfX + Gutter;
    y = _shelfY + Gutter;
    _shelfX += w + Gutter;
    _shelfHeight = std::max(_shelfHeight, h + Gutter);
    return true;
}

const GlyphAtlas::Entry* GlyphAtlas::Find(GlyphRef glyph) {
    if (glyph.glyph == 0) return nullptr;
    const std::uint64_t key = Key(glyph);
    if (auto it = _entries.find(key); it != _entries.end())
        return it->second.ink ? &it->second.entry : nullptr;
    // Once full, glyphs already stored are still found above, but no new one is tried until the
    // atlas is cleared.
    if (_full) return nullptr;

    Slot slot;
    const FontFace& face = _fonts->GetFace(glyph.face);
    if (face.RasterizeSdf(glyph.glyph, PixelsPerEm, Spread, _scratch, FontSet::EmboldenEms(glyph.face) * PixelsPerEm)) {
        int x = 0, y = 0;
        if (!Place(_scratch.width, _scratch.height, x, y)) {
            if (!_warned) {
                spdlog::warn("Render: the glyph atlas ({} x {}) is full; it starts over next frame", _width,
                             _height);
                _warned = true;
            }
            _full = true;
            // Nothing is recorded for this glyph, so a later call after the clear rasterises it
            // again.
            return nullptr;
        }
        for (int row = 0; row < _scratch.height; ++row)
            std::copy_n(_scratch.pixels.begin() + static_cast<std::ptrdiff_t>(row) * _scratch.width,
                        _scratch.width, _pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * _width + x);
        // Only a range of rows is tracked, since Upload sends full-width rows.
        _dirtyTop = std::min(_dirtyTop, y);
        _dirtyBottom = std::max(_dirtyBottom, y + _scratch.height);
        const float w = static_cast<float>(_width), h = static_cast<float>(_height);
        slot.entry.uvMin = {static_cast<float>(x) / w, static_cast<float>(y) / h};
        slot.entry.uvMax = {static_cast<float>(x + _scratch.width) / w,
                            static_cast<float>(y + _scratch.height) / h};
        const float ox = static_cast<float>(_scratch.originX), oy = static_cast<float>(_scratch.originY);
        // Bitmap rows run down from the pen while the box runs up, hence the sign change: originY
        // -30 and height 40 give a box from 10 pixels below the baseline to 30 above, then divided
        // into ems. So uvMin.y belongs with boxMax.y.
        slot.entry.boxMin = {ox / PixelsPerEm, -(oy + static_cast<float>(_scratch.height)) / PixelsPerEm};
        slot.entry.boxMax = {(ox + static_cast<float>(_scratch.width)) / PixelsPerEm, -oy / PixelsPerEm};
        slot.ink = true;
    }
    // A glyph without ink is stored too, so a space is not rasterised on every call.
    auto [it, added] = _entries.emplace(key, slot);
    return it->second.ink ? &it->second.entry : nullptr;
}

bool GlyphAtlas::Upload() {
    if (!_texture) {
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        // Rows are one byte a texel and tightly packed; GL's default alignment of 4 would misread
        // widths not divisible by 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, _height, 0, GL_RED, GL_UNSIGNED_BYTE, _pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (glGetError() != GL_NO_ERROR) {
            spdlog::error("Render: the glyph atlas texture ({} x {}) cannot be made; text is not drawn",
                          _width, _height);
            glDeleteTextures(1, &_texture);
            // Back to 0, so the next call tries to create the texture again.
            _texture = 0;
            return false;
        }
        // An inverted range means nothing is dirty, and Find's min and max grow it correctly: a
        // glyph at y 5, 20 high, makes it 5 to 25.
        _dirtyTop = _height;
        _dirtyBottom = 0;
        return true;
    }
    if (_dirtyTop < _dirtyBottom) {
        glBindTexture(GL_TEXTURE_2D, _texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _dirtyTop, _width, _dirtyBottom - _dirtyTop, GL_RED,
                        GL_UNSIGNED_BYTE, _pixels.data() + static_cast<std::ptrdiff_t>(_dirtyTop) * _width);
    }
    _dirtyTop = _height;
    _dirtyBottom = 0;
    return true;
}

}  // namespace Engine::Gfx
