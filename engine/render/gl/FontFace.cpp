// FontFace: stb_truetype behind the face's methods. The library is compiled here, private to this
// file, so no other part of the program sees or links its symbols.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/render/gl/FontFace.h"

#include <spdlog/spdlog.h>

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

bool FontFace::RasterizeSdf(int glyph, float pixelsPerEm, int padding, Bitmap& out) const {
    out.width = out.height = 0;
    if (!_info || stbtt_IsGlyphEmpty(&_info->font, glyph)) return false;
    int w = 0, h = 0, x = 0, y = 0;
    const float onePixel = 128.0f / static_cast<float>(padding);
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&_info->font, _scale * pixelsPerEm, glyph, padding, 128, onePixel, &w, &h, &x, &y);
    if (!sdf) return false;
    out.width = w;
    out.height = h;
    out.originX = x;
    out.originY = y;
    out.pixels.assign(sdf, sdf + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbtt_FreeSDF(sdf, nullptr);
    return w > 0 && h > 0;
}

}  // namespace Engine::Gfx
