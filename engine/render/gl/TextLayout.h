// TextLayout: puts a UTF-8 string into lines of glyphs inside a box: font size, 9-way alignment,
// line spacing, wrapping at the box's width (at spaces, or between CJK characters), and best fit
// (the largest size in a range at which the text fits the box). Not a renderer: it gives glyph
// positions; the passes draw them. Needs no GL context. Its buffers are kept between calls, so
// laying out the same texts each frame allocates nothing. Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/FontSet.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::Gfx {

struct TextStyle {
    float fontSize = 48;  // layout units of one em
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    bool wrap = true;  // only with a box of some width
    bool bestFit = false;
    float minFontSize = 10, maxFontSize = 120;
};

// One glyph placed: its pen position on the baseline (layout units, y up) and its em size.
struct LaidGlyph {
    GlyphRef ref;
    Vector2 origin{0, 0};
    float size = 0;
};

class TextLayout {
public:
    explicit TextLayout(const FontSet& fonts) : _fonts(&fonts) {}

    // Lays out the text into `out` (cleared first). A box of zero size is a point: the text sits
    // around it as the alignment says (world labels).
    void Layout(std::string_view utf8, const TextStyle& style, const Rect& box, std::vector<LaidGlyph>& out);

    // Of the last Layout call: the font size used (after best fit), the lines and the block's size.
    float FontSize() const { return _size; }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    Vector2 BlockSize() const { return _blockSize; }

    // The code points of a UTF-8 string; a byte that does not start a valid sequence gives U+FFFD.
    static void DecodeUtf8(std::string_view utf8, std::vector<char32_t>& out);

private:
    struct Item {
        char32_t codePoint;
        GlyphRef ref;
        float advance;  // ems, kerning with the next glyph included
    };
    struct Line {
        int begin, end;  // items
        float width;     // ems, trailing spaces left out
    };
    void BreakLines(float maxWidthEms);
    float LineHeightEms(bool bold) const;

    const FontSet* _fonts;
    std::vector<char32_t> _codePoints;
    std::vector<Item> _items;
    std::vector<Line> _lines;
    float _size = 0;
    Vector2 _blockSize{0, 0};
};

}  // namespace Engine::Gfx
