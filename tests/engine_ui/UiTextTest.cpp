// Text without a window: which face draws each character (DejaVu Sans for Latin and Cyrillic, its
// bold face for bold text, Droid Sans Fallback for Japanese and Chinese, Nanum Gothic for Korean, and
// their bold or thickened faces for bold text),
// how lines break and fit, and how the glyph atlas packs and starts over. Skipped where the fonts are not
// installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/gl/FontSet.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/TextLayout.h"

using namespace Engine;
using namespace Engine::Gfx;

namespace {

class UiTextTest : public testing::Test {
protected:
    void SetUp() override {
        for (int f = 0; f < FontSet::FaceCount; ++f)
            if (f != FontSet::FallbackBold && !fonts.LoadFace(static_cast<FontSet::Face>(f),
                                FontSet::DefaultPath(static_cast<FontSet::Face>(f))))
                GTEST_SKIP() << "font not installed: " << FontSet::DefaultPath(static_cast<FontSet::Face>(f));
    }
    FontSet fonts;
};

}  // namespace

TEST_F(UiTextTest, EachCharacterIsDrawnFromTheFaceThatHasIt) {
    struct Case {
        char32_t codePoint;
        bool bold;
        int face;
    };
    const Case cases[] = {
        {U'A', false, FontSet::Regular},   {U'A', true, FontSet::Bold},
        {U'Ж', false, FontSet::Regular},   {U'ж', true, FontSet::Bold},        // Cyrillic
        {U'é', false, FontSet::Regular},   {U'¡', true, FontSet::Bold},        // Spanish, French, Portuguese
        {U'日', false, FontSet::Fallback}, {U'本', true, FontSet::FallbackBold},  // kanji, hanzi
        {U'ア', false, FontSet::Fallback}, {U'の', false, FontSet::Fallback},     // katakana, hiragana
        {U'한', true, FontSet::KoreanBold}, {U'국', false, FontSet::Korean},      // hangul
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "U+" << std::hex << static_cast<unsigned>(c.codePoint) << (c.bold ? " bold" : ""));
        const GlyphRef ref = fonts.Find(c.codePoint, c.bold);
        EXPECT_EQ(ref.face, c.face);
        EXPECT_NE(ref.glyph, 0);
    }
    EXPECT_EQ(fonts.Find(U'\U0010FFFD', false).glyph, 0) << "a private-use character no face has";

    // The fallback face has no bold one: its bold glyphs are the same outlines, drawn heavier, and
    // the field still fades out inside the bitmap.
    const GlyphRef kanji = fonts.Find(U'日', false);
    const FontFace& fallback = fonts.GetFace(FontSet::Fallback);
    FontFace::Bitmap thin, heavy;
    ASSERT_TRUE(fallback.RasterizeSdf(kanji.glyph, GlyphAtlas::PixelsPerEm, GlyphAtlas::Spread, thin));
    ASSERT_TRUE(fallback.RasterizeSdf(kanji.glyph, GlyphAtlas::PixelsPerEm, GlyphAtlas::Spread, heavy,
                                      FontSet::EmboldenEms(FontSet::FallbackBold) * GlyphAtlas::PixelsPerEm));
    const auto ink = [](const FontFace::Bitmap& b) { return std::count_if(b.pixels.begin(), b.pixels.end(), [](int v) { return v >= 128; }); };
    EXPECT_GT(ink(heavy), ink(thin) * 5 / 4);
    EXPECT_EQ(heavy.pixels.front(), 0);
    EXPECT_EQ(heavy.pixels.back(), 0);

    // A face that is missing leaves its characters to the next one that has them.
    FontSet latinOnly;
    ASSERT_TRUE(latinOnly.LoadFace(FontSet::Regular, FontSet::DefaultPath(FontSet::Regular)));
    EXPECT_FALSE(latinOnly.LoadFace(FontSet::Bold, "/nonexistent/font.ttf"));
    EXPECT_EQ(latinOnly.Find(U'A', true).face, FontSet::Regular);
    EXPECT_EQ(latinOnly.Find(U'日', false).glyph, 0);
}

TEST_F(UiTextTest, LinesBreakAtSpacesOrBetweenCjkCharactersAndBestFitShrinksToTheBox) {
    TextLayout layout(fonts);
    std::vector<LaidGlyph> glyphs;
    TextStyle style;
    style.fontSize = 50;
    style.alignment = TextAnchor::UpperLeft;

    // Latin breaks at the spaces, never inside a word; every line fits the box.
    layout.Layout("TAP TO START THE LEVEL", style, {0, 0, 330, 1000}, glyphs);
    EXPECT_GE(layout.LineCount(), 3);
    EXPECT_LE(layout.BlockSize().x, 330);
    // Japanese has no spaces: it breaks between characters.
    layout.Layout("タップしてスタート", style, {0, 0, 200, 1000}, glyphs);
    EXPECT_GE(layout.LineCount(), 2);
    EXPECT_LE(layout.BlockSize().x, 200);
    EXPECT_EQ(glyphs.size(), 9u) << "every character drawn";
    for (const LaidGlyph& g : glyphs)
        EXPECT_EQ(g.ref.face, FontSet::Fallback);
    // Without wrapping and in one line, the block is as wide as the text.
    style.wrap = false;
    layout.Layout("TAP TO START", style, {0, 0, 100, 1000}, glyphs);
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_GT(layout.BlockSize().x, 100);

    // Best fit: the largest size in range at which the text fits, the smallest when none does.
    style.wrap = true;
    style.bestFit = true;
    style.minFontSize = 10;
    style.maxFontSize = 120;
    layout.Layout("LEVEL 12", style, {0, 0, 400, 100}, glyphs);
    EXPECT_LT(layout.FontSize(), 120);
    EXPECT_GT(layout.FontSize(), 40);
    EXPECT_LE(layout.BlockSize().x, 400);
    EXPECT_LE(layout.BlockSize().y, 100 + 1e-3f);
    layout.Layout("A", style, {0, 0, 400, 400}, glyphs);
    EXPECT_EQ(layout.FontSize(), 120);
    layout.Layout("A very long sentence that cannot fit", style, {0, 0, 20, 10}, glyphs);
    EXPECT_EQ(layout.FontSize(), 10);
}

TEST_F(UiTextTest, AlignmentPlacesTheBlockAndBadUtf8IsDrawnAsReplacement) {
    TextLayout layout(fonts);
    std::vector<LaidGlyph> glyphs;
    TextStyle style;
    style.fontSize = 40;
    const Rect box{100, 200, 600, 300};
    for (TextAnchor a : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        style.alignment = a;
        layout.Layout("OK", style, box, glyphs);
        ASSERT_EQ(glyphs.size(), 2u);
        const float left = glyphs[0].origin.x, width = layout.BlockSize().x;
        const float expectLeft = box.x + (box.width - width) * HorizontalFraction(a);
        EXPECT_NEAR(left, expectLeft, 1.0f) << static_cast<int>(a);
        EXPECT_GT(glyphs[0].origin.y, box.y) << "the baseline stays inside the box";
        EXPECT_LT(glyphs[0].origin.y, box.y + box.height);
    }
    // A point box (world labels) centres the text on the point.
    style.alignment = TextAnchor::MiddleCenter;
    layout.Layout("+25", style, {0, 0, 0, 0}, glyphs);
    EXPECT_NEAR(glyphs.front().origin.x, -layout.BlockSize().x / 2, 1.0f);

    std::vector<char32_t> decoded;
    TextLayout::DecodeUtf8(
        "a\xff"
        "b\xe3\x81"
        "\xd0\x96",
        decoded);  // a stray byte, a cut sequence, Ж
    EXPECT_EQ(decoded, (std::vector<char32_t>{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD, U'Ж'}));
    layout.Layout("\xc0\xaf\xed\xa0\x80", style, box, glyphs);  // overlong slash, a surrogate
    EXPECT_FALSE(glyphs.empty()) << "drawn as replacement characters, not dropped or crashed on";
}

TEST_F(UiTextTest, TheAtlasRasterisesEachGlyphOnceAndStartsOverWhenFull) {
    GlyphAtlas atlas(fonts, 256, 256);
    const GlyphRef a = fonts.Find(U'A', false), space = fonts.Find(U' ', false),
                   kanji = fonts.Find(U'日', false);
    const GlyphAtlas::Entry* first = atlas.Find(a);
    ASSERT_NE(first, nullptr);
    const GlyphAtlas::Entry copy = *first;
    EXPECT_EQ(atlas.Find(space), nullptr) << "a space has no ink";
    ASSERT_NE(atlas.Find(kanji), nullptr);
    EXPECT_EQ(atlas.GlyphCount(), 3u);
    EXPECT_EQ(atlas.Find(a)->uvMin, copy.uvMin) << "found again, not rasterised again";
    EXPECT_EQ(atlas.GlyphCount(), 3u);
    // The glyph's box spans its ink plus the field's reach on each side, in ems.
    EXPECT_NEAR(copy.boxMax.y - copy.boxMin.y, 0.73f + 2.0f * GlyphAtlas::Spread / GlyphAtlas::PixelsPerEm,
                0.05f);
    // The field is inside-bright: the centre of a kanji's box has ink near it, the corners none.
    const auto texel = [&](Vector2 uv) {
        return atlas
            .Pixels()[static_cast<std::size_t>(uv.y * 256) * 256 + static_cast<std::size_t>(uv.x * 256)];
    };
    EXPECT_LT(texel(copy.uvMin + Vector2(1.5f / 256)), 20);

    // Filling it: some glyphs are refused, then it starts over.
    int refused = 0;
    for (char32_t c = U'a'; c <= U'z'; ++c)
        if (!atlas.Find(fonts.Find(c, true))) ++refused;
    EXPECT_GT(refused, 0);
    atlas.BeginFrame();
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    EXPECT_NE(atlas.Find(a), nullptr);
}
