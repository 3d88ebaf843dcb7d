// FramePasses: the drawing order after the meshes. Add a pass with one line below, at its place in
// the order: later passes draw over earlier ones.
#include "engine/render/gl/FramePasses.h"

#include <memory>

#include "engine/render/gl/ParticlePass.h"
#include "engine/render/gl/UiPass.h"
#include "engine/render/gl/WorldTextPass.h"

namespace Engine::Gfx {

void AddFramePasses(Renderer& renderer) {
    // 1. particles (lit by nothing, blended over the scene, depth-tested)
    renderer.AddPass(std::make_unique<ParticlePass>());
    // 2. world-space text (count label, gate labels) and 3. the UI canvases, last, over everything;
    // the two share their fonts, glyph atlas and batch
    const auto ui = std::make_shared<UiKit>();
    renderer.AddPass(std::make_unique<WorldTextPass>(ui));
    renderer.AddPass(std::make_unique<UiPass>(ui));
    // (0. the backdrop canvases: drawn right after the opaque meshes and the sky, behind the world)
    renderer.AddPass(std::make_unique<UiPass>(ui, UiPass::Layer::Backdrop));
}

}  // namespace Engine::Gfx
