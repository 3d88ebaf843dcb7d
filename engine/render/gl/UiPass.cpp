// UiPass: the walk over the canvases and the quads of images and texts.
#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/WorldTextPass.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"

namespace Engine::Gfx {

namespace {

// Turns the canvas trees into screen-space quads and draws them in one go. Draw fits the canvas
// box to the frame, then Walk descends each root canvas of its layer, handing down the UiLayout
// frame and the faded alpha, while AddImage and AddText append quads to the shared kit's batch.
// The batch reaches the screen either through the kept UiLayer or directly. The mask state in
// _clip and _clipped belongs to the object being walked, so Walk must put it back before returning
// to a sibling.
Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// Both passes use the same batch, atlas and glyph buffer, so each must clear the batch before it
// adds its own quads. The UiPass made here takes the default layer, the overlay.
std::vector<std::unique_ptr<RenderPass>> MakeUiPasses() {
    auto kit = std::make_shared<UiKit>();
    std::vector<std::unique_ptr<RenderPass>> passes;
    passes.push_back(std::make_unique<WorldTextPass>(kit));
    passes.push_back(std::make_unique<UiPass>(kit));
    return passes;
}

// Compares no contents: quads in the last Draw, or a canvas on this layer now, already count as
// change. The count from the last Draw matters when the last canvas has gone, since its picture
// must still be cleared away.
bool UiPass::Unchanged(const FrameView&) const {
    if (_quads > 0) return false;
    const bool backdrop = _layer == Layer::Backdrop;
    for (const Canvas* canvas : UiRegistry::Current().SortedCanvases())
        if (canvas->behindWorld == backdrop) return false;
    return true;
}

void UiPass::Draw(const FrameView& view) {
    _quads = 0;
    if (view.width <= 0 || view.height <= 0) return;
    _box = Canvas::Fit({static_cast<float>(view.width), static_cast<float>(view.height)});
    UiKit& kit = *_kit;
    const bool backdrop = _layer == Layer::Backdrop;
    if (!backdrop) kit.atlas.BeginFrame();  // once a frame: the overlay is the last to draw text
    kit.batch.Clear();
    _clipped = false;
    // Each root starts unfaded and in the root frame, so nothing carries over from one canvas tree
    // to the next.
    for (const Canvas* canvas : UiRegistry::Current().SortedCanvases())
        if (canvas->behindWorld == backdrop) Walk(canvas->GetGameObject(), UiLayout::RootFrame(), 1);
    if (!backdrop && !view.cornerNote.empty()) AddCornerNote(view.cornerNote, view);
    _quads = kit.batch.QuadCount();
    // The backdrop lies on the far plane and is depth-tested there: it shows only where no solid
    // part was drawn.
    const glm::mat4 toClip = glm::ortho(0.0f, static_cast<float>(view.width), 0.0f, static_cast<float>(view.height),
                                        -1.0f, backdrop ? 0.0f : 1.0f);
    _drawCalls = 0;
    if (view.keepBetweenFrames && !backdrop) {
        // The window: drawn again only where it changed, then laid over the frame in one draw.
        if (!_kept) _kept = std::make_unique<UiLayer>();
        if (_kept->Present(kit, toClip, view.width, view.height)) {
            // The whole batch is replayed for each redrawn rect, plus one draw to lay the picture
            // over the frame: 3 batch draws over 2 rects with cells shown make 7.
            _drawCalls = kit.batch.DrawCalls() * _kept->RedrawnRects() + (_kept->CellsShown() > 0 ? 1 : 0);
            return;
        }
    }
    kit.Draw(toClip, backdrop);
    _drawCalls = kit.batch.DrawCalls();
}

// Depth-first: an object's own images and texts are added before its children, which puts them
// underneath. An inactive or destroyed object ends the walk for its whole subtree.
void UiPass::Walk(const GameObject& object, const UiFrame& frame, float alpha) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    const auto& components = object.Components();
    // Groups are applied before anything is drawn, so they fade the object's own graphics too.
    // Nested groups multiply, 0.5 inside 0.5 giving 0.25; alpha is a by-value parameter, so
    // siblings do not see the change.
    for (const auto& c : components)
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled())
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    if (alpha <= 0) return;  // a faded-out group hides everything below it
    const Rect outerClip = _clip;
    const bool outerClipped = _clipped;
    // The mask is set before the components are drawn, so it clips its own object's graphics as
    // well as the children.
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        Rect r = _box.ToScreen(frame.WorldRect());
        if (_clipped) {  // inside an outer mask: the overlap of both
            const Vector2 lo = glm::max(r.Min(), _clip.Min()), hi = glm::min(r.Max(), _clip.Max());
            // Masks that do not overlap give an empty rect, not a negative size: spans 0..100 and
            // 150..200 give lo 150, hi 100, and the width -50 becomes 0.
            r = {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
        }
        _clip = r;
        _clipped = true;
        _kit->batch.SetClip(&_clip);
    }
    for (const auto& c : components) {
        if (!c->Enabled() || c->IsDestroyed()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get()))
            AddImage(*image, frame, alpha);
        else if (const auto* text = dynamic_cast<const Text*>(c.get()))
            AddText(*text, frame, alpha);
    }
    for (const Transform* child : object.GetTransform().Children())
        Walk(child->GetGameObject(), UiLayout::ChildFrame(frame, child->GetGameObject()), alpha);
    // Objects without an effective mask leave the clip as it was and skip the call to the batch.
    if (_clipped != outerClipped || !(_clip == outerClip)) {
        _clip = outerClip;
        _clipped = outerClipped;
        _kit->batch.SetClip(_clipped ? &_clip : nullptr);
    }
}

void UiPass::AddImage(const Image& image, const UiFrame& frame, float alpha) {
    Color color = Times(image.color, image.Tint());
    color.a *= alpha;
    if (color.a <= 0) return;
    Rect r = _box.ToScreen(frame.WorldRect());
    // Written as a negation so that a NaN size is rejected along with zero and negative ones.
    if (!(r.width > 0 && r.height > 0)) return;

    GLuint texture = 0;
    if (image.HasSprite()) {
        const SpriteTextures::Sprite* sprite = _kit->sprites.Get(image.Sprite());
        // An image whose sprite cannot be had draws nothing, where going on would give a plain
        // coloured rect.
        if (!sprite) return;
        texture = sprite->texture;
        // Shrinks the rect to the sprite's shape and centres it. A square sprite in a 200 x 100
        // rect becomes 100 x 100, moved right by 50. Fill and corner rounding below then work on
        // the fitted rect.
        if (image.preserveAspect) {
            const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
            const Vector2 size = r.width / r.height > aspect ? Vector2(r.height * aspect, r.height)
                                                             : Vector2(r.width, r.width / aspect);
            r = {r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y};
        }
    }

    // The quad, and the part of the picture on it (v runs down the picture).
    Vector2 min = r.Min(), max = r.Max(), uvMin{0, 0}, uvMax{1, 1};
    float fillCode = -1;
    if (image.type == Image::Type::Filled) {
        // Straight fills crop the quad and its uv together, so the picture is cut, not squeezed.
        // Horizontal from the right with f = 0.25 on a rect 0..200 leaves x 150..200 and u
        // 0.75..1.
        const float f = image.FillAmount();
        if (f <= 0) return;
        const bool far = image.fillOrigin == 1;  // from the right, or from the top
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            if (far)
                min.x = max.x - r.width * f, uvMin.x = 1 - f;
            else
                max.x = min.x + r.width * f, uvMax.x = f;
        } else if (image.fillMethod == Image::FillMethod::Vertical) {
            // v is 0 at the top of the picture, so a fill from the top keeps v 0..f and one from
            // the bottom keeps 1 - f..1.
            if (far)
                min.y = max.y - r.height * f, uvMax.y = f;
            else
                max.y = min.y + r.height * f, uvMin.y = 1 - f;
        } else if (f < 1) {
            // Other fill methods keep the full quad and pass a code to the shader: origin 0 to 3,
            // plus 4 when clockwise, so origin 2 clockwise is 6. A full image keeps -1.
            fillCode = static_cast<float>(std::clamp(image.fillOrigin, 0, 3) + (image.fillClockwise ? 4 : 0));
        }
    }
    const float scale = _box.scale * std::min(std::abs(frame.scale.x), std::abs(frame.scale.y));
    // At most half the shorter side: a radius of 30 on a 100 x 40 rect becomes 20.
    const float radius = std::clamp(image.cornerRadius * scale, 0.0f, std::min(r.width, r.height) * 0.5f);
    // Centre and half sizes come from the uncropped rect, so a partly filled image keeps the
    // corners of the whole one and its cut edge stays straight.
    const Vector2 center = r.Center();
    const Color bottom = image.useGradient ? Times(color, image.gradientBottom) : color;
    const Color top = image.useGradient ? Times(color, image.gradientTop) : color;

    UiVertex quad[4];
    // Corners run bottom left, bottom right, top right, top left. The uvs and the gradient test i
    // < 2 below rely on this order.
    const Vector2 points[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Vector2 uvs[4] = {{uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}, uvMin};
    for (int i = 0; i < 4; ++i) {
        UiVertex& v = quad[i];
        v.x = points[i].x, v.y = points[i].y;
        v.u = uvs[i].x, v.v = uvs[i].y;
        v.SetColor(i < 2 ? bottom : top);
        v.localX = points[i].x - center.x, v.localY = points[i].y - center.y;
        v.halfWidth = r.width * 0.5f, v.halfHeight = r.height * 0.5f;
        v.mode = texture ? UiVertex::Sprite : UiVertex::Solid;
        v.radiusOrOutline = radius;
        v.fillAmount = image.FillAmount();
        v.fillCode = fillCode;
    }
    _kit->batch.AddQuad(quad, texture);
}

void UiPass::AddCornerNote(std::string_view note, const FrameView& view) {
    UiKit& kit = *_kit;
    _kit->batch.SetClip(nullptr);
    TextStyle style;
    // A 1080-pixel-high frame gives 27; below 480 the floor of 12 takes over.
    style.fontSize = std::max(12.0f, static_cast<float>(view.height) / 40.0f);  // pixels
    style.bold = true;
    style.alignment = TextAnchor::UpperLeft;
    style.wrap = false;
    const float margin = style.fontSize * 0.4f;
    // Positions are already frame pixels with y up, so taking the margin off the height lowers the
    // rect's top edge, and the placing function below passes points through unchanged.
    kit.layout.Layout(note, style,
                      {margin, 0, static_cast<float>(view.width) - 2 * margin, static_cast<float>(view.height) - margin},
                      kit.glyphs);
    kit.AddGlyphs({1, 1, 1, 1}, {0, 0, 0, 0.8f}, 0.12f, {0, 0}, [](Vector2 p) { return Vector3(p.x, p.y, 0); });
}

void UiPass::AddText(const Text& text, const UiFrame& frame, float alpha) {
    if (text.text.empty()) return;
    Color color = Times(text.color, text.Tint());
    color.a *= alpha;
    Color outline = text.outlineColor;
    // The outline takes the tint's alpha but not its colour, so a tinted text keeps its outline
    // colour while fading with it.
    outline.a *= alpha * text.Tint().a;
    if (color.a <= 0 && outline.a <= 0) return;

    // Laid out in the rect's own units (origin at its bottom-left corner), then scaled into place.
    UiKit& kit = *_kit;
    TextStyle style;
    style.fontSize = text.fontSize;
    style.bold = text.fontStyle == FontStyle::Bold;
    style.alignment = text.alignment;
    style.lineSpacing = text.lineSpacing;
    style.wrap = text.wrap;
    style.bestFit = text.bestFit;
    style.minFontSize = text.minFontSize;
    style.maxFontSize = text.maxFontSize;
    // Wrapping and best fit see the unscaled size, so scaling an object does not move its line
    // breaks.
    kit.layout.Layout(text.text, style, {0, 0, frame.size.x, frame.size.y}, kit.glyphs);
    if (kit.glyphs.empty()) return;

    const Rect world = frame.WorldRect();
    const Vector2 scale{std::abs(frame.scale.x), std::abs(frame.scale.y)};
    const Letterbox box = _box;
    // With world.Min() at (100, 50) and scale 2, the point (10, 5) lands at (120, 60) before the
    // letterbox is applied.
    auto place = [&](Vector2 p) {
        const Vector2 s = box.ToScreen(world.Min() + p * scale);
        return Vector3(s.x, s.y, 0);
    };
    // Read back from the layout, since best fit may have chosen a size other than text.fontSize.
    // An outline 2 wide at size 40 is 0.05 em.
    const float size = kit.layout.FontSize();
    const float outlineEms = outline.a > 0 && size > 0
                                 ? std::clamp(text.outlineWidth / size, 0.0f, GlyphAtlas::MaxOutlineEms)
                                 : 0.0f;
    // Added first so that it lies under the text. It uses the same outline width in its own
    // colour, which makes the shadow as thick as the outlined glyphs.
    if (text.shadowOffset != Vector2(0, 0) && text.shadowColor.a > 0) {
        Color shadow = text.shadowColor;
        shadow.a *= alpha * text.Tint().a;
        kit.AddGlyphs(shadow, shadow, outlineEms, text.shadowOffset, place);
    }
    kit.AddGlyphs(color, outline, outlineEms, {0, 0}, place);
}

}  // namespace Engine::Gfx
