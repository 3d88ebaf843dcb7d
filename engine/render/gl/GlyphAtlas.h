// GlyphAtlas: the signed-distance glyphs of the game's faces packed into one single-channel texture,
// rasterised on first use. One bitmap serves every size: a glyph is drawn sharp from small labels
// to full-screen numbers, and an outline is a second threshold of the same distance field. Not a
// layout: TextLayout places glyphs, the passes draw them. Packing needs no GL context (tests read the
// packed bitmap); Upload() copies what changed into the texture with the context current.
// Owns its texture; main thread only.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/FontSet.h"

namespace Engine::Gfx {

class GlyphAtlas {
public:
    // Rasterisation size and the reach of the distance field around each outline, in atlas pixels.
    static constexpr float PixelsPerEm = 64;
    static constexpr int Spread = 8;
    // The widest outline the field can show, in ems (a pixel is kept for antialiasing).
    static constexpr float MaxOutlineEms = (Spread - 1) / PixelsPerEm;
    // Distance in ems of one unit of the texel value (0 to 1) away from the outline's value.
    static constexpr float EmsPerUnit = 255.0f * Spread / (128.0f * PixelsPerEm);
    static constexpr float OnEdge = 128.0f / 255.0f;

    struct Entry {
        Vector2 uvMin{0, 0}, uvMax{0, 0};    // texture coordinates, uvMin at the bitmap's top left
        Vector2 boxMin{0, 0}, boxMax{0, 0};  // the bitmap's corners from the pen position, ems, y up
    };

    explicit GlyphAtlas(const FontSet& fonts, int width = 2048, int height = 2048);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph's place in the atlas, rasterised now if new; nullptr when it has no ink (a space,
    // a missing glyph) or the atlas is full. A full atlas logs once and starts over at the next
    // BeginFrame, so a screen of many new glyphs loses them for one frame only. Valid until the
    // next Find or BeginFrame call.
    const Entry* Find(GlyphRef glyph);
    // Between frames: empties a full atlas.
    void BeginFrame();

    // Creates the texture (once) and copies the rows changed since the last upload into it.
    // False (logged) when the texture cannot be made.
    bool Upload();
    GLuint Texture() const { return _texture; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // The packed bitmap, top row first, one byte per texel.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    std::size_t GlyphCount() const { return _entries.size(); }
    // Counts the times the atlas started over: glyphs drawn before may have moved or gone.
    std::uint32_t Generation() const { return _generation; }

private:
    static std::uint64_t Key(GlyphRef g) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(g.face)) << 32) |
               static_cast<std::uint32_t>(g.glyph);
    }
    bool Place(int w, int h, int& x, int& y);
    void Clear();

    const FontSet* _fonts;
    int _width, _height;
    std::vector<std::uint8_t> _pixels;
    // Glyphs with no ink are kept too (ink false), so they are not rasterised again.
    struct Slot {
        Entry entry;
        bool ink = false;
    };
    std::unordered_map<std::uint64_t, Slot> _entries;
    FontFace::Bitmap _scratch;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;  // the open shelf of the packer
    int _dirtyTop = 0, _dirtyBottom = 0;             // rows to upload, [top, bottom)
    bool _full = false, _warned = false;
    std::uint32_t _generation = 0;
    GLuint _texture = 0;
};

}  // namespace Engine::Gfx
