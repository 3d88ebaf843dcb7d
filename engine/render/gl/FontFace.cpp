// FontFace: stb_truetype behind the face's methods. The library is compiled here, private to this
// file, so no other part of the program sees or links its symbols.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/render/gl/FontFace.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

namespace Engine::Gfx {

struct FontFace::Info {
    stbtt_fontinfo font;
};

namespace {
// Larger than any font the game ships (Droid Sans Fallback is about 4 MB); anything bigger is
// treated as damaged rather than read into memory.
constexpr std::uintmax_t MaxFontBytes = 64u << 20;
}  // namespace

FontFace::FontFace() = default;
FontFace::~FontFace() = default;
FontFace::FontFace(FontFace&&) noexcept = default;
FontFace& FontFace::operator=(FontFace&&) noexcept = default;

bool FontFace::Load(const std::filesystem::path& file) {
    _info.reset();
    _bytes.clear();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        spdlog::error("Render: font {}: cannot be read ({}); text in it is not drawn", file.string(),
                      error.message());
        return false;
    }
    if (size < 12 || size > MaxFontBytes) {
        spdlog::error("Render: font {}: {} bytes is not a usable font; text in it is not drawn",
                      file.string(), size);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    _bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(_bytes.data()), static_cast<std::streamsize>(size))) {
        spdlog::error("Render: font {}: read failed; text in it is not drawn", file.string());
        _bytes.clear();
        return false;
    }
    auto info = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(_bytes.data(), 0);
    if (offset < 0 || static_cast<std::size_t>(offset) >= _bytes.size() ||
        !stbtt_InitFont(&info->font, _bytes.data(), offset)) {
        spdlog::error("Render: font {}: not a TrueType font; text in it is not drawn", file.string());
        _bytes.clear();
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &gap);
    _scale = stbtt_ScaleForMappingEmToPixels(&info->font, 1.0f);
    _ascent = static_cast<float>(ascent) * _scale;
    _descent = static_cast<float>(descent) * _scale;
    _lineGap = static_cast<float>(gap) * _scale;
    _info = std::move(info);
    return true;
}

int FontFace::GlyphIndex(char32_t codePoint) const {
    return _info ? stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codePoint)) : 0;
}

float FontFace::Advance(int glyph) const {
    if (!_info) return 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_info->font, glyph, &advance, &bearing);
    return static_cast<float>(advance) * _scale;
}

float FontFace::Kerning(int left, int right) const {
    return _info ? static_cast<float>(stbtt_GetGlyphKernAdvance(&_info->font, left, right)) * _scale : 0.0f;
}

namespace {

constexpr float Far = 1e20f;

// One pass of the exact squared distance transform of Felzenszwalb and Huttenlocher: `f` holds 0
// at feature cells and Far elsewhere (or the squared distances of the previous pass); `d` gets the
// squared distance of each cell to the nearest feature along the line. `v` and `z` are scratch of
// n and n + 1 entries; `f` is read every `stride` cells, `d` written densely.
void SquaredDistance1d(const float* f, int n, int stride, float* d, int* v, float* z) {
    int k = 0;
    v[0] = 0;
    z[0] = -Far;
    z[1] = Far;
    const auto at = [&](int i) { return f[static_cast<std::ptrdiff_t>(i) * stride]; };
    const auto meet = [&](int q, int p) {  // where the parabolas of q and p cross
        return ((at(q) + static_cast<float>(q * q)) - (at(p) + static_cast<float>(p * p))) /
               static_cast<float>(2 * (q - p));
    };
    for (int q = 1; q < n; ++q) {
        float s = meet(q, v[k]);
        while (s <= z[k])
            s = meet(q, v[--k]);  // z[0] is below any crossing: k stays >= 0
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = Far;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q))
            ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + at(v[k]);
    }
}

// Squared distances from every cell of a w x h grid to the nearest cell where `feature` holds.
template <class Feature>
void SquaredDistance2d(int w, int h, Feature&& feature, std::vector<float>& out, std::vector<float>& line,
                       std::vector<int>& v, std::vector<float>& z) {
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int i = 0; i < w * h; ++i)
        out[static_cast<std::size_t>(i)] = feature(i) ? 0.0f : Far;
    const int n = std::max(w, h);
    line.resize(static_cast<std::size_t>(n));
    v.resize(static_cast<std::size_t>(n));
    z.resize(static_cast<std::size_t>(n) + 1);
    for (int x = 0; x < w; ++x) {  // columns, then rows
        SquaredDistance1d(out.data() + x, h, w, line.data(), v.data(), z.data());
        for (int y = 0; y < h; ++y)
            out[static_cast<std::size_t>(y * w + x)] = line[static_cast<std::size_t>(y)];
    }
    for (int y = 0; y < h; ++y) {
        float* row = out.data() + static_cast<std::ptrdiff_t>(y) * w;
        SquaredDistance1d(row, w, 1, line.data(), v.data(), z.data());
        std::copy_n(line.data(), w, row);
    }
}

}  // namespace

// The glyph is rasterised as coverage (fast and exact at its edge), then turned into a distance
// field by an exact distance transform of the inside and the outside: cells on the edge take their
// distance from their coverage, the others the distance between cell centres less half a cell.
// Far cheaper than measuring every cell against every curve of the outline, which CJK glyphs,
// with hundreds of curves, make slow.
bool FontFace::RasterizeSdf(int glyph, float pixelsPerEm, int padding, Bitmap& out, float emboldenPixels) const {
    out.width = out.height = 0;
    if (!_info || stbtt_IsGlyphEmpty(&_info->font, glyph)) return false;
    const float scale = _scale * pixelsPerEm;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&_info->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return false;
    // The field's scale stays that of `padding`; a thickened glyph gets that much more room, so the
    // field still fades to nothing before the bitmap's edge.
    const float unitsPerPixel = 128.0f / static_cast<float>(padding);
    padding += static_cast<int>(std::ceil(std::max(emboldenPixels, 0.0f)));
    const int w = x1 - x0 + 2 * padding, h = y1 - y0 + 2 * padding;
    std::vector<std::uint8_t>& coverage = out.pixels;
    coverage.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    stbtt_MakeGlyphBitmap(&_info->font, coverage.data() + padding * w + padding, x1 - x0, y1 - y0, w, scale,
                          scale, glyph);

    thread_local std::vector<float> toInside, toOutside, line, z;
    thread_local std::vector<int> v;
    const auto inside = [&](int i) { return coverage[static_cast<std::size_t>(i)] >= 128; };
    SquaredDistance2d(w, h, inside, toInside, line, v, z);
    SquaredDistance2d(
        w, h, [&](int i) { return !inside(i); }, toOutside, line, v, z);

    for (int i = 0; i < w * h; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::uint8_t c = coverage[k];
        float distance;  // pixels, positive inside
        if (c > 0 && c < 255)
            distance = static_cast<float>(c) / 255.0f - 0.5f;
        else if (c >= 128)
            distance = std::sqrt(toOutside[k]) - 0.5f;
        else
            distance = 0.5f - std::sqrt(toInside[k]);
        coverage[k] = static_cast<std::uint8_t>(
            std::clamp(128.0f + (distance + emboldenPixels) * unitsPerPixel, 0.0f, 255.0f) + 0.5f);
    }
    out.width = w;
    out.height = h;
    out.originX = x0 - padding;
    out.originY = y0 - padding;
    return true;
}

}  // namespace Engine::Gfx
