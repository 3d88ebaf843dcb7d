// FontSet: the faces and the fallback per code point.
#include "engine/render/gl/FontSet.h"

namespace Engine::Gfx {

std::filesystem::path FontSet::DefaultPath(Face face) {
    switch (face) {
        case Regular:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        case Bold:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        case Korean:
            return "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
        case KoreanBold:
            return "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
        default:
            return "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    }
}

bool FontSet::LoadDefaults() {
    for (int f = 0; f < FaceCount; ++f)
        if (f != FallbackBold) LoadFace(static_cast<Face>(f), DefaultPath(static_cast<Face>(f)));
    return Any();
}

bool FontSet::LoadFace(Face face, const std::filesystem::path& file) {
    return _faces[static_cast<std::size_t>(Storage(face))].Load(file);
}

bool FontSet::Any() const {
    for (const FontFace& f : _faces)
        if (f.Loaded()) return true;
    return false;
}

int FontSet::MetricsFace(bool bold) const {
    if (bold && _faces[Bold].Loaded()) return Bold;
    if (_faces[Regular].Loaded()) return Regular;
    if (_faces[Bold].Loaded()) return Bold;
    return Fallback;
}

namespace {

// Jamo, compatibility jamo, extended jamo and syllables: a Korean word is drawn in one face.
bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

}  // namespace

GlyphRef FontSet::Find(char32_t codePoint, bool bold) const {
    const int first = bold && _faces[Bold].Loaded() ? Bold : Regular;
    const int korean = bold && _faces[KoreanBold].Loaded() ? KoreanBold : Korean;
    const auto in = [&](int face) { return GetFace(face).GlyphIndex(codePoint); };
    if (IsHangul(codePoint))
        if (const int g = in(korean)) return {korean, g};
    // Regular text never borrows a bold face; bold text falls back to the regular one.
    const int order[] = {first, first == Bold ? Regular : -1, bold ? FallbackBold : Fallback, korean};
    for (int face : order)
        if (face >= 0)
            if (const int g = in(face)) return {face, g};
    return {first, 0};
}

}  // namespace Engine::Gfx
