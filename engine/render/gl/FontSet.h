// FontSet: the game's faces and the choice of face per code point: DejaVu Sans (regular, and bold
// for bold text) for Latin and Cyrillic, Droid Sans Fallback for Japanese, Chinese and anything
// else DejaVu lacks, and Nanum Gothic for Korean (Debian's Droid Sans Fallback has almost no
// Hangul syllables). Bold Korean text takes Nanum Gothic Bold; Droid Sans Fallback has no bold
// face, so its bold glyphs are the same outlines drawn heavier (FallbackBold, thickened in the
// distance field), so that Japanese and Chinese stand beside bold Latin text.
// Not a renderer and needs no GL context. A face whose file is missing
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
    enum Face { Regular = 0, Bold = 1, Fallback = 2, Korean = 3, KoreanBold = 4, FallbackBold = 5, FaceCount = 6 };
    // How much heavier FallbackBold draws its glyphs: ems added to each side of a stroke.
    static constexpr float FallbackBoldEms = 0.03f;

    static std::filesystem::path DefaultPath(Face face);

    // Loads the faces from the system's font folders (DefaultPath); true if any loaded.
    bool LoadDefaults();
    // Loads one face from a file; false (logged) when it cannot serve. FallbackBold shares the
    // fallback face's file: loading either loads both.
    bool LoadFace(Face face, const std::filesystem::path& file);

    // The face for a code point: Hangul from the Korean face when it is there; otherwise the bold or
    // regular face when it has the glyph (bold falls back to regular), else the fallback face, else
    // the Korean one, else {face, 0}. Bold text takes the bold Korean and fallback faces first.
    GlyphRef Find(char32_t codePoint, bool bold) const;
    const FontFace& GetFace(int face) const { return _faces[static_cast<std::size_t>(Storage(face))]; }
    // Ems a face's glyphs are thickened by on each side of a stroke when rasterised (0 for most).
    static float EmboldenEms(int face) { return face == FallbackBold ? FallbackBoldEms : 0.0f; }
    bool Any() const;
    // The face whose line metrics a run of text uses (the regular or bold one, else the fallback).
    int MetricsFace(bool bold) const;

private:
    static int Storage(int face) { return face == FallbackBold ? Fallback : face; }
    std::array<FontFace, FaceCount> _faces;  // FallbackBold's slot stays empty
};

}  // namespace Engine::Gfx
