// UiKit: what the UI pass and the world-text pass share: the fonts, the glyph atlas, the text
// layout, the sprite textures and the quad batch, so that a glyph is rasterised once for both and
// one shader draws every label. Not a pass and not a scene reader; made by MakeUiPasses and held
// by both passes. Main thread, GL context current from Init on.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/FontSet.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/SpriteTextures.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/render/gl/UiBatch.h"

namespace Engine::Gfx {

struct UiKit {
    FontSet fonts;
    GlyphAtlas atlas{fonts};
    TextLayout layout{fonts};
    SpriteTextures sprites;
    UiBatch batch;
    std::vector<LaidGlyph> glyphs;  // of the last layout

    // Loads the faces (once; a missing one is logged and left out) and builds the batch's shader.
    // False when nothing can be drawn.
    bool Init();

    // Adds the glyphs of the last layout to the batch, moved by `offset` (layout units), filled with
    // `fill` and outlined `outlineEms` wide in `outline`; `place(point)` turns a point of the layout
    // into a vertex position.
    template <class Place>
    void AddGlyphs(const Color& fill, const Color& outline, float outlineEms, Vector2 offset, Place&& place);

    // Uploads the atlas and draws the batch (see UiBatch::Draw), within `only` when given.
    void Draw(const glm::mat4& toClip, bool depthTest, const GLint* only = nullptr);

private:
    bool _fontsLoaded = false;
};

template <class Place>
void UiKit::AddGlyphs(const Color& fill, const Color& outline, float outlineEms, Vector2 offset,
                      Place&& place) {
    UiVertex quad[4];
    for (UiVertex& v : quad) {
        v.mode = UiVertex::Glyph;
        v.radiusOrOutline = outlineEms;
        v.SetColor(fill);
        v.SetOutline(outline);
    }
    for (const LaidGlyph& g : glyphs) {
        const GlyphAtlas::Entry* e = atlas.Find(g.ref);
        if (!e) continue;
        const Vector2 min = g.origin + offset + e->boxMin * g.size,
                      max = g.origin + offset + e->boxMax * g.size;
        const Vector2 points[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
        const Vector2 uvs[4] = {{e->uvMin.x, e->uvMax.y}, e->uvMax, {e->uvMax.x, e->uvMin.y}, e->uvMin};
        for (int i = 0; i < 4; ++i) {
            const Vector3 p = place(points[i]);
            quad[i].x = p.x, quad[i].y = p.y, quad[i].z = p.z;
            quad[i].u = uvs[i].x, quad[i].v = uvs[i].y;
        }
        batch.AddQuad(quad, 0);
    }
}

}  // namespace Engine::Gfx
