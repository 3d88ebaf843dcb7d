// DialogBase: hiding by destroying, and the shared frame.
#include "ui/DialogBase.h"

#include "engine/scene/GameObject.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

void DialogBase::Hide(bool notifyOnly) {
    if (_closing || IsDestroyed()) return;  // already on its way out: one announcement
    if (!notifyOnly) _closing = true;
    onHide.OnNext();
    if (!notifyOnly && !IsDestroyed()) Engine::Destroy(GetGameObject());
}

DialogBase::Frame DialogBase::BuildFrame(std::string name, Engine::Transform& parent,
                                         const Engine::Vector2& size, std::string titleKey) {
    Engine::GameObject& root = UiFactory::Fill(std::move(name), parent);
    Engine::Image& backdrop = UiFactory::Panel(UiFactory::Fill("Background", root.GetTransform()),
                                               Palette::Dim, 0, /*catchesTouches=*/true);
    // The window catches touches too, so a touch on it between the buttons does not reach the
    // backdrop (a sibling, not a parent).
    Engine::GameObject& window = UiFactory::Node("Window", root.GetTransform(), {0.5f, 0.5f}, size);
    UiFactory::Panel(window, {0.12f, 0.13f, 0.24f, 1}, 56, /*catchesTouches=*/true);
    Engine::GameObject& band = UiFactory::Node("TitleBand", window.GetTransform(), {0.5f, 1}, {size.x, 150});
    UiFactory::Panel(band, Palette::Calm, 56);
    Engine::Text& title = UiFactory::LocalizedLabel(
        UiFactory::Node("Title", band.GetTransform(), {0.5f, 0.5f}, {size.x - 260, 120}), std::move(titleKey), 72);
    title.bestFit = true;
    title.minFontSize = 36;
    title.maxFontSize = 72;
    return {root, backdrop, window.GetTransform()};
}

}  // namespace Zumbra::UI
