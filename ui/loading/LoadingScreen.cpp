// LoadingScreen: the loading scene's objects, in canvas units of the 1080 x 1920 reference.
#include "ui/loading/LoadingScreen.h"

#include "ui/UiFactory.h"
#include "ui/loading/LoadingScene.h"
#include "ui/loading/LoadingSpinner.h"

namespace Zumbra::Loading {

using Engine::GameObject;
using UI::Palette;
using UI::UiFactory;

void BuildLoadingScene(Engine::Scene&) {
    Engine::Canvas& canvas = UiFactory::MakeCanvas("LoadingCanvas");
    Engine::Transform& root = canvas.GetTransform();

    // A dusk sky from deep red to night blue.
    Engine::Image& sky = UiFactory::Panel(UiFactory::Fill("Background", root), Palette::White);
    sky.useGradient = true;
    sky.gradientTop = {0.10f, 0.08f, 0.22f, 1};
    sky.gradientBottom = {0.55f, 0.08f, 0.12f, 1};

    GameObject& name = UiFactory::Node("GameName", root, {0.5f, 0.64f}, {1000, 300});
    UiFactory::Label(name, "SWARM", 230, Palette::White).shadowOffset = {0, -12};
    GameObject& tagline = UiFactory::Node("Loading", root, {0.5f, 0.24f}, {900, 100});
    UiFactory::LocalizedLabel(tagline, "LOADING", 60, {1, 1, 1, 0.85f});

    GameObject& icon = UiFactory::Node("LoadingIcon", root, {0.5f, 0.36f}, {180, 180});
    auto& spinner = icon.AddComponent<LoadingSpinner>();
    // With the spinner's default spacing of 28 degrees, eight dots cover 7 * 28 = 196 degrees, a
    // tail rather than a closed ring. The default radius of 70 plus half a dot, 17, makes 87, just
    // inside the icon's half width of 90.
    for (int i = 0; i < 8; ++i) {
        GameObject& dot = UiFactory::Node("Dot", icon.GetTransform(), {0.5f, 0.5f}, {34, 34});
        // The order of adding sets place and brightness: the first dot is opaque, the eighth has
        // alpha 0.125.
        spinner.dots.emplace_back(UiFactory::Panel(dot, Palette::White, 17));
    }
    // Without this the dots would sit stacked at the icon's centre until the first late update.
    spinner.Place();

    // The component gets an object of its own, so hiding the icon at the end does not deactivate
    // the object that runs the wait.
    GameObject::Create("LoadingScene").AddComponent<LoadingScene>().loadingIcon = icon;
}

}  // namespace Zumbra::Loading
