// FontFace: one TrueType font file read into memory, with its metrics and signed-distance glyph
// bitmaps (stb_truetype coverage turned into distances). Not a cache: the glyph atlas keeps what it
// rasterises. Needs no GL context. Metrics are in ems (1 em = the font size). Owns the file's bytes; main
// thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine::Gfx {

class FontFace {
public:
    FontFace();
    ~FontFace();
    FontFace(FontFace&&) noexcept;
    FontFace& operator=(FontFace&&) noexcept;

    // Reads the file; false (after one log line "Render: font <file>: ...") when it is missing or
    // not a font, leaving the face empty.
    bool Load(const std::filesystem::path& file);
    bool Loaded() const { return _info != nullptr; }

    // The glyph of a code point, or 0 when the font has none.
    int GlyphIndex(char32_t codePoint) const;
    float Ascent() const { return _ascent; }    // above the baseline, ems
    float Descent() const { return _descent; }  // below the baseline, ems (negative)
    float LineGap() const { return _lineGap; }
    float LineHeight() const { return _ascent - _descent + _lineGap; }
    float Advance(int glyph) const;            // ems
    float Kerning(int left, int right) const;  // ems

    // A signed-distance bitmap of a glyph at `pixelsPerEm`, with `padding` pixels of distance field
    // around it: 128 on the outline, 255 at `padding` pixels inside, 0 at `padding` outside.
    // `originX`, `originY` place its top-left corner from the pen position (pixels, y down).
    // `emboldenPixels` thickens every stroke by that many pixels on each side (a heavier weight of a
    // face that has no bold one). False for a glyph with no outline (a space): nothing to draw.
    struct Bitmap {
        std::vector<std::uint8_t> pixels;  // width * height, top row first
        int width = 0, height = 0;
        int originX = 0, originY = 0;
    };
    bool RasterizeSdf(int glyph, float pixelsPerEm, int padding, Bitmap& out, float emboldenPixels = 0) const;

private:
    struct Info;
    std::vector<unsigned char> _bytes;
    std::unique_ptr<Info> _info;
    float _scale = 0;  // font units to ems
    float _ascent = 0.8f, _descent = -0.2f, _lineGap = 0;
};

}  // namespace Engine::Gfx
