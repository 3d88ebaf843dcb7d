// UiPass: draws the enabled root canvases over the frame, bottom canvas first and each tree in
// hierarchy order (a parent under its children, earlier siblings under later ones), letterboxed
// as Canvas::Fit says for the frame's size: images (solid, sprite, rounded, gradient, filled) and
// texts, faded by canvas groups, and the frame's corner note (the frame rate) over them, clipped to the rects of RectMasks above them, all in one batch that breaks only where the sprite changes.
// A frame that keeps what it drew (the window) has the overlay drawn through a UiLayer, again only
// where it changed. Not a layout: it reads the frames of UiLayout. Never changes the scene. Main
// thread, GL current.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/gl/RenderPass.h"
#include "engine/render/gl/UiKit.h"
#include "engine/render/gl/UiLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Engine::Gfx {

class UiPass : public RenderPass {
public:
    // Overlay: the canvases over the world; Backdrop: those marked behindWorld, behind it.
    enum class Layer { Overlay, Backdrop };
    explicit UiPass(std::shared_ptr<UiKit> kit, Layer layer = Layer::Overlay) : _kit(std::move(kit)), _layer(layer) {}

    bool Init() override { return _kit->Init(); }
    void Draw(const FrameView& view) override;
    bool BehindTheWorld() const override { return _layer == Layer::Backdrop; }
    bool OverTheScene() const override { return _layer == Layer::Overlay; }
    bool Unchanged(const FrameView& view) const override;

    // Of the last Draw: draw calls, and quads (rects and glyphs) drawn.
    int DrawCalls() const { return _drawCalls; }
    std::size_t Quads() const { return _quads; }
    // The overlay's kept picture, once a frame asked to keep it (see FrameView::keepBetweenFrames).
    const UiLayer* Kept() const { return _kept.get(); }

private:
    void Walk(const GameObject& object, const UiFrame& frame, float alpha);
    void AddImage(const Image& image, const UiFrame& frame, float alpha);
    void AddText(const Text& text, const UiFrame& frame, float alpha);
    // The frame's corner note, small, white on a dark outline, in the top-left corner.
    void AddCornerNote(std::string_view note, const FrameView& view);

    std::shared_ptr<UiKit> _kit;
    Layer _layer = Layer::Overlay;
    std::unique_ptr<UiLayer> _kept;  // the overlay's picture, when the frame keeps it
    Letterbox _box;
    // The scissor of the masks around the object being walked, pixels.
    Rect _clip;
    bool _clipped = false;
    std::size_t _quads = 0;
    int _drawCalls = 0;
};

// The passes of text and UI, sharing one kit, in the order the renderer runs them: the world's
// labels (after the meshes and particles), then the canvases on top.
std::vector<std::unique_ptr<RenderPass>> MakeUiPasses();

}  // namespace Engine::Gfx
