// WorldTextPass: draws the enabled WorldText components as labels in the world: each faces the
// camera at its object's position, one line `height` metres tall times the object's scale,
// outlined (on a rounded plate when the label asks for one), depth tested against the meshes (a label behind a wall is hidden) without hiding what
// is drawn after it, far labels before near ones; labels always on top come last, untested.
// Not the UI: canvases are the UiPass's. Never changes the scene. Main thread, GL context current.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/gl/RenderPass.h"
#include "engine/render/gl/UiKit.h"

namespace Engine {
class WorldText;
}

namespace Engine::Gfx {

class WorldTextPass : public RenderPass {
public:
    // Metres a label is pulled towards the camera, so text on a surface is not lost in it.
    static constexpr float DepthPull = 0.05f;

    explicit WorldTextPass(std::shared_ptr<UiKit> kit) : _kit(std::move(kit)) {}

    bool Init() override { return _kit->Init(); }
    void Draw(const FrameView& view) override;
    bool Unchanged(const FrameView& view) const override;

    // Of the last Draw: labels drawn and draw calls.
    int Labels() const { return _labels; }
    int DrawCalls() const { return _kit->batch.DrawCalls(); }

private:
    // Lays out one label and adds its glyphs to the batch; false when it shows nothing.
    bool Add(const WorldText& text, const FrameView& view);
    // A rounded plate round the glyphs of the last layout, `depth` metres from the eye.
    template <class Place>
    void AddPlate(const Color& color, float depth, const FrameView& view, Place&& place);

    struct Item {
        const WorldText* text;
        float depth;  // metres along the view
    };
    std::shared_ptr<UiKit> _kit;
    std::vector<Item> _items;
    int _labels = 0;
};

}  // namespace Engine::Gfx
