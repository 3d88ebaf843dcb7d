// FontSet: the game's faces and the choice of face per code point: DejaVu Sans (regular, and bold
// for bold text) for Latin and Cyrillic, Droid Sans Fallback for Japanese, Chinese and anything
// else DejaVu lacks, and Nanum Gothic for Korean (Debian's Droid Sans Fallback has almost no
// Hangul syllables). Not a renderer and needs no GL context. A face whose file is missing
// is logged once and left out; with no face at all, text is not drawn. Main thread only.
#pragma once

#include <array>
#include <filesystem>

#include "engine/render/gl/FontFace.h"

namespace Engine::Gfx {

// A glyph of one face of a FontSet. glyph 0 means the set has nothing to draw for the code point.
struct GlyphRef {
    int face = 0;
    int glyph = 0;
    friend bool operator==(const GlyphRef&, const GlyphRef&) = default;
};

class FontSet {
public:
    enum Face { Regular = 0, Bold = 1, Fallback = 2, Korean = 3, FaceCount = 4 };

    static std::filesystem::path DefaultPath(Face face);

    // Loads the faces from the system's font folders (DefaultPath); true if any loaded.
    bool LoadDefaults();
    // Loads one face from a file; false (logged) when it cannot serve.
    bool LoadFace(Face face, const std::filesystem::path& file);

    // The face for a code point: Hangul from the Korean face when it is there; otherwise the bold or
    // regular face when it has the glyph (bold falls back to regular), else the fallback face, else
    // the Korean one, else {face, 0}.
    GlyphRef Find(char32_t codePoint, bool bold) const;
    const FontFace& GetFace(int face) const { return _faces[static_cast<std::size_t>(face)]; }
    bool Any() const;
    // The face whose line metrics a run of text uses (the regular or bold one, else the fallback).
    int MetricsFace(bool bold) const;

private:
    std::array<FontFace, FaceCount> _faces;
};

}  // namespace Engine::Gfx
