// WorldTextPass: camera-facing labels, far to near.
#include "engine/render/gl/WorldTextPass.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiRegistry.h"
#include "engine/ui/WorldText.h"

namespace Engine::Gfx {

// Gathers the visible labels, sorts them by depth along the view and draws them in two batches,
// depth-tested ones before those always on top. For each label Add lays the text out in metres
// into the kit's shared glyph buffer, has AddPlate measure that buffer for the plate, and then
// adds the glyphs. The buffer holds one label at a time, so plate and glyphs must be added before
// the next layout. The label count of the last Draw feeds back into Unchanged, so labels that have
// just vanished still cause a redraw.
bool WorldTextPass::Unchanged(const FrameView&) const {
    if (_labels > 0) return false;
    for (const WorldText* text : UiRegistry::Current().WorldTexts())
        if (text->IsActiveAndEnabled() && !text->text.empty()) return false;
    return true;
}

void WorldTextPass::Draw(const FrameView& view) {
    _labels = 0;
    UiKit& kit = *_kit;
    _items.clear();
    const glm::vec3 forward = glm::normalize(glm::cross(view.right, view.up));
    for (const WorldText* text : UiRegistry::Current().WorldTexts()) {
        if (!text->IsActiveAndEnabled() || text->text.empty()) continue;
        const glm::vec4 clip = view.viewProjection * glm::vec4(text->GetTransform().Position(), 1);
        // A w of zero or less cannot be projected to a point on the screen. The test uses the
        // object's position alone, not the extent of its text.
        if (clip.w <= 0) continue;  // behind the camera
        _items.push_back({text, glm::dot(text->GetTransform().Position() - view.eye, forward)});
    }
    if (_items.empty()) return;
    // Far first; a stable insertion sort (a few dozen labels) that allocates nothing.
    for (std::size_t i = 1; i < _items.size(); ++i)
        for (std::size_t j = i; j > 0 && _items[j].depth > _items[j - 1].depth; --j)
            std::swap(_items[j], _items[j - 1]);

    kit.atlas.BeginFrame();
    // Labels in the world first, depth tested; then those always on top, over everything.
    for (const bool onTop : {false, true}) {
        kit.batch.Clear();
        // Both rounds go through the same sorted list, so the far-to-near order holds within each
        // of them.
        for (const Item& item : _items)
            if (item.text->alwaysOnTop == onTop && Add(*item.text, view)) ++_labels;
        kit.Draw(view.viewProjection, !onTop);
    }
}

template <class Place>
void WorldTextPass::AddPlate(const Color& color, float depth, const FrameView& view, Place&& place) {
    UiKit& kit = *_kit;
    // Round the ink of the laid glyphs (their boxes carry the distance field's margin).
    Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (const LaidGlyph& g : kit.glyphs) {
        const GlyphAtlas::Entry* e = kit.atlas.Find(g.ref);
        if (!e) continue;
        min = glm::min(min, g.origin + e->boxMin * g.size);
        max = glm::max(max, g.origin + e->boxMax * g.size);
    }
    // Fails when no glyph was found in the atlas, as min and max then keep their reversed start
    // values.
    if (!(min.x < max.x && min.y < max.y)) return;
    // Padding follows the ink height and is doubled sideways: ink 0.5 m high gets 0.06 m above and
    // below and 0.12 m left and right.
    const float margin = (max.y - min.y) * 0.12f;
    min -= Vector2(margin * 2, margin);
    max += Vector2(margin * 2, margin);
    // The shader rounds corners and smooths edges in pixels: the plate's size on the screen here.
    const float pixelsPerMetre =
        depth > 0 ? view.projection[1][1] * 0.5f * static_cast<float>(view.height) / depth : 1.0f;
    // With a 60 degree vertical field of view projection[1][1] is about 1.73, so at 1080 pixels
    // and 5 m a metre covers about 187 pixels.
    const Vector2 half = (max - min) * 0.5f * pixelsPerMetre, centre = (min + max) * 0.5f;
    UiVertex quad[4];
    const Vector2 points[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    for (int i = 0; i < 4; ++i) {
        UiVertex& v = quad[i];
        const Vector3 p = place(points[i]);
        v.x = p.x, v.y = p.y, v.z = p.z;
        v.SetColor(color);
        v.localX = (points[i].x - centre.x) * pixelsPerMetre, v.localY = (points[i].y - centre.y) * pixelsPerMetre;
        v.halfWidth = half.x, v.halfHeight = half.y;
        v.mode = UiVertex::Solid;
        // Half the shorter side as radius gives the plate fully round ends.
        v.radiusOrOutline = std::min(half.x, half.y);
    }
    kit.batch.AddQuad(quad, 0);
}

bool WorldTextPass::Add(const WorldText& text, const FrameView& view) {
    UiKit& kit = *_kit;
    const Transform& t = text.GetTransform();
    const float lineEms = kit.fonts.GetFace(kit.fonts.MetricsFace(text.bold)).LineHeight();
    const float height = text.height * std::abs(t.LossyScale().y);
    if (!(height > 0) || !(lineEms > 0)) return false;
    TextStyle style;
    // The label's height is that of a line, not of an em: 0.6 m with a line height of 1.2 em makes
    // an em 0.5 m.
    style.fontSize = height / lineEms;  // metres of one em
    style.bold = text.bold;
    style.alignment = text.alignment;
    style.wrap = false;
    kit.layout.Layout(text.text, style, {0, 0, 0, 0}, kit.glyphs);
    if (kit.glyphs.empty()) return false;
    const glm::vec3 position = t.Position();
    const glm::vec3 toEye = view.eye - position;
    // Within twice DepthPull, 0.1 m, the label stays where it is: the pull would take up most of
    // the distance, and at zero there is no direction to divide out.
    const float distance = glm::length(toEye);
    const glm::vec3 origin =
        position + (distance > DepthPull * 2 ? toEye / distance * DepthPull : glm::vec3(0));
    // Layout x and y run along the camera's right and up vectors, which is what turns the label to
    // the viewer whatever the object's rotation.
    auto place = [&](Vector2 p) { return origin + view.right * p.x + view.up * p.y; };
    // Added before the glyphs so that it lies under them, with its depth taken from the pulled
    // origin where it is really drawn.
    if (text.plateColor.a > 0) AddPlate(text.plateColor, glm::dot(origin - view.eye, glm::cross(view.right, view.up)), view, place);
    // The width is a fraction of the line height, turned into ems here: 0.05 at 1.2 em a line is
    // 0.06 em.
    const float outlineEms = std::clamp(text.outlineWidth * lineEms, 0.0f, GlyphAtlas::MaxOutlineEms);
    kit.AddGlyphs(text.color, text.outlineColor, outlineEms, {0, 0}, place);
    return true;
}

}  // namespace Engine::Gfx
