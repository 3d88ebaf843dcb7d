// TextLayout: decoding, line breaking, best fit and placement.
#include "engine/render/gl/TextLayout.h"

#include <algorithm>
#include <limits>

namespace Engine::Gfx {

namespace {

// Turns UTF-8 text into placed glyphs. Layout decodes the string and builds _items with advances
// in ems, independent of the font size; BreakLines then groups the items into _lines for a width
// that is also in ems. Best fit can therefore try many sizes by breaking the same items again, and
// the size is multiplied in only when widths are compared and glyphs placed. _items must be filled
// before BreakLines runs, and _lines holds the result of its latest call.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

}  // namespace

void TextLayout::DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = byte(i);
        // The high bits of the first byte give the sequence length; a continuation byte, or one
        // from 0xF8 up, gives 0 and is rejected. For E2 82 AC the length is 3 and cp goes 0x2,
        // 0x82, 0x20AC.
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= s.size();
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char c = byte(i + static_cast<std::size_t>(k));
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character after a broken sequence survives: E2
            // 82 41 gives U+FFFD twice and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
}

float TextLayout::LineHeightEms(bool bold) const {
    return _fonts->GetFace(_fonts->MetricsFace(bold)).LineHeight();
}

// Greedy breaking in one pass. lastBreak is the index of the item that would start the next line,
// or -1 when the current line has no break yet. An infinite maxWidth turns wrapping off and leaves
// only the breaks at newlines.
void TextLayout::BreakLines(float maxWidth) {
    _lines.clear();
    const int n = static_cast<int>(_items.size());
    int start = 0, lastBreak = -1;
    float x = 0, inked = 0, widthAtBreak = 0;  // inked: x after the last character that is not a space
    // Measures again the items carried over to a new line, since x and inked still count from the
    // start of the old one.
    auto widthFrom = [&](int from, int to) {
        float w = 0, ink = 0;
        for (int k = from; k < to; ++k) {
            w += _items[static_cast<std::size_t>(k)].advance;
            if (!IsSpace(_items[static_cast<std::size_t>(k)].codePoint)) ink = w;
        }
        x = w;
        inked = ink;
    };
    for (int i = 0; i < n; ++i) {
        const Item& item = _items[static_cast<std::size_t>(i)];
        if (item.codePoint == U'\n') {
            _lines.push_back({start, i, inked});
            start = i + 1;
            x = inked = 0;
            lastBreak = -1;
            continue;
        }
        const bool space = IsSpace(item.codePoint);
        // Spaces never cause a break, so trailing ones may hang past the edge. i > start keeps at
        // least one item on a line, so a character wider than the box still gets placed. With
        // advances of 1 and a maxWidth of 3, "ab cd" breaks at 'c': the first line holds items 0
        // to 2 with width 2, the second starts at item 3.
        if (!space && x + item.advance > maxWidth && i > start) {
            if (lastBreak > start) {
                _lines.push_back({start, lastBreak, widthAtBreak});
                start = lastBreak;
                while (start < i && IsSpace(_items[static_cast<std::size_t>(start)].codePoint))
                    ++start;
            } else {
                // No break on this line, so the word itself is split in front of this item.
                _lines.push_back({start, i, inked});
                start = i;
            }
            widthFrom(start, i);
            lastBreak = -1;
        }
        if (BreaksAnywhere(item.codePoint) && i > start) {
            lastBreak = i;
            widthAtBreak = inked;
        }
        x += item.advance;
        if (!space) inked = x;
        if (space || BreaksAnywhere(item.codePoint)) {
            lastBreak = i + 1;
            widthAtBreak = inked;
        }
    }
    // The last line is pushed even when empty, so text ending in a newline counts one more line.
    _lines.push_back({start, n, inked});
}

void TextLayout::Layout(std::string_view utf8, const TextStyle& style, const Rect& box,
                        std::vector<LaidGlyph>& out) {
    out.clear();
    _lines.clear();
    _size = style.fontSize;
    _blockSize = {0, 0};
    if (!_fonts->Any() || utf8.empty()) return;

    DecodeUtf8(utf8, _codePoints);
    _items.clear();
    // Face -1 with glyph 0 means there is no left neighbour, which keeps kerning from reaching
    // across a newline or the start of the text.
    GlyphRef previous{-1, 0};
    for (char32_t cp : _codePoints) {
        if (cp == U'\r') continue;
        const GlyphRef ref = cp == U'\n' ? GlyphRef{} : _fonts->Find(cp == U'\t' ? U' ' : cp, style.bold);
        const FontFace& face = _fonts->GetFace(ref.face);
        // Kerning goes into the previous item's advance, which moves this glyph's pen. It needs
        // both glyphs from one face, as glyph numbers mean nothing in another.
        if (previous.face == ref.face && previous.glyph && ref.glyph)
            _items.back().advance += face.Kerning(previous.glyph, ref.glyph);
        _items.push_back({cp, ref, cp == U'\n' ? 0 : face.Advance(ref.glyph)});
        previous = cp == U'\n' ? GlyphRef{-1, 0} : ref;
    }

    const bool wrap = style.wrap && box.width > 0;
    const float lineHeight = LineHeightEms(style.bold) * style.lineSpacing;
    auto widest = [&] {
        float w = 0;
        for (const Line& l : _lines)
            w = std::max(w, l.width);
        return w;
    };
    float size = std::max(style.fontSize, 0.0f);
    if (style.bestFit && box.width > 0 && box.height > 0) {
        // The largest size that fits, to a hundredth of the range; the smallest when none does.
        float lo = std::max(style.minFontSize, 0.01f), hi = std::max(style.maxFontSize, lo);
        auto fits = [&](float s) {
            BreakLines(wrap ? box.width / s : std::numeric_limits<float>::infinity());
            return static_cast<float>(_lines.size()) * lineHeight * s <= box.height &&
                   widest() * s <= box.width;
        };
        // The top of the range is tried first because halving only approaches it.
        if (fits(hi)) {
            lo = hi;
        } else {
            float fitting = lo;
            // Twelve halvings narrow the range to 1/4096 of its width. From 10 to 120 the first
            // size tried is 65, then 92.5 if that fits or 37.5 if not.
            for (int k = 0; k < 12; ++k) {
                const float mid = (lo + hi) * 0.5f;
                if (fits(mid))
                    fitting = lo = mid;
                else
                    hi = mid;
            }
            lo = fitting;
        }
        size = lo;
    }
    if (size <= 0) return;
    // Needed after best fit too, because _lines holds the breaks of the last size tried, which may
    // not be the one chosen.
    BreakLines(wrap ? box.width / size : std::numeric_limits<float>::infinity());
    _size = size;

    const FontFace& metrics = _fonts->GetFace(_fonts->MetricsFace(style.bold));
    const float hf = HorizontalFraction(style.alignment), vf = VerticalFraction(style.alignment);
    const float blockHeight = static_cast<float>(_lines.size()) * lineHeight * size;
    _blockSize = {widest() * size, blockHeight};
    // y grows upwards. In a box from 0 to 100 with a block 40 high, a vf of 0.5 gives a top of 50
    // + 20 = 70, so the block spans 30 to 70. With a box of zero size the same sum places the
    // block around the point.
    const float top = box.y + box.height * vf + blockHeight * (1 - vf);
    // Spare line spacing is split above and below each line, so the text stays centred on its line.
    const float lead = (lineHeight - metrics.LineHeight()) * 0.5f;
    for (std::size_t li = 0; li < _lines.size(); ++li) {
        const Line& line = _lines[li];
        const float baseline = top - (static_cast<float>(li) * lineHeight + lead + metrics.Ascent()) * size;
        float pen = box.x + (box.width - line.width * size) * hf;
        for (int i = line.begin; i < line.end; ++i) {
            const Item& item = _items[static_cast<std::size_t>(i)];
            // Spaces and items with glyph 0 emit nothing but still move the pen.
            if (item.ref.glyph && !IsSpace(item.codePoint)) out.push_back({item.ref, {pen, baseline}, size});
            pen += item.advance * size;
        }
    }
}

}  // namespace Engine::Gfx
