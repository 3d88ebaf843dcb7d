// SkinUnlockScene: the layout of the skin unlock scene.
#include "ui/SkinUnlockScene.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "ui/SkinUnlockSceneConductor.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

using Engine::GameObject;
using Engine::Transform;

namespace {

// The skin's picture on a round glowing card, with a caption over it.
Engine::Image& SkinCard(Transform& view, const char* titleKey) {
    UiFactory::LocalizedLabel(UiFactory::Node("Title", view, {0.5f, 0.83f}, {1000, 170}), titleKey, 124,
                              Palette::Gold)
        .shadowOffset = {0, -8};
    GameObject& glow = UiFactory::Node("Glow", view, {0.5f, 0.57f}, {760, 760});
    Engine::Image& glowImage = UiFactory::Panel(glow, {1, 0.85f, 0.45f, 0.22f}, 380);
    glowImage.useGradient = true;
    glowImage.gradientTop = {1, 1, 1, 1};
    glowImage.gradientBottom = {1, 1, 1, 0.25f};
    GameObject& card = UiFactory::Node("Card", glow.GetTransform(), {0.5f, 0.5f}, {620, 620});
    Engine::Image& cardImage = UiFactory::Panel(card, {0.98f, 0.95f, 1, 1}, 310);
    cardImage.useGradient = true;
    cardImage.gradientTop = {1, 1, 1, 1};
    cardImage.gradientBottom = {0.78f, 0.72f, 0.9f, 1};
    GameObject& icon = UiFactory::Node("Icon", card.GetTransform(), {0.5f, 0.5f}, {560, 560});
    Engine::Image& iconImage = icon.AddComponent<Engine::Image>();
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    return iconImage;
}

// The camera and light that the skins' 3D previews are seen in.
void BuildPreviewStage() {
    GameObject& eye = GameObject::Create("MainCamera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Engine::Camera>().fieldOfView = 30;
    eye.GetTransform().SetPosition({0, 1.2f, -6});
    eye.GetTransform().LookAt({0, 1, 0});
    Engine::RenderSettings::Active() = Engine::RenderSettings::Studio();
    // PREVIEW SPOT: the preview stands of the two views (the default skin, the new skin) stand here.
    GameObject::Create("PreviewStand").GetTransform().SetPosition({0, 1, 0});
}

}  // namespace

void BuildSkinUnlockScene(Engine::Scene&) {
    BuildPreviewStage();
    Engine::Canvas& canvas = UiFactory::MakeCanvas(SkinUnlockNames::Canvas, 10);
    Transform& root = canvas.GetTransform();
    auto& conductor = canvas.GetGameObject().AddComponent<SkinUnlockSceneConductor>();

    // A night sky from violet to deep red; the conductor makes it fully opaque.
    Engine::Image& screen =
        UiFactory::Panel(UiFactory::Fill("Screen", root), {0.16f, 0.09f, 0.26f, 0}, 0, /*catchesTouches=*/true);
    screen.useGradient = true;
    screen.gradientTop = {0.55f, 0.5f, 0.95f, 1};
    screen.gradientBottom = {0.9f, 0.3f, 0.35f, 1};
    conductor.m_Screen = screen;

    GameObject& offer = UiFactory::Fill(SkinUnlockNames::Offer, root);
    conductor.m_Image = SkinCard(offer.GetTransform(), "SKIN_UNLOCK_TITLE");
    Engine::Button& collect = UiFactory::RoundButton(SkinUnlockNames::Collect, offer.GetTransform(), {0.5f, 0.26f},
                                                     {720, 200}, {0, 0}, Palette::Go, "COLLECT", 96);
    UiFactory::AdMark(collect.GetTransform());
    conductor.m_ButtonCollect = collect;
    // "Lose it": a plain caption that is its own button, faded in after a while.
    GameObject& loseIt = UiFactory::Node(SkinUnlockNames::LoseIt, offer.GetTransform(), {0.5f, 0.13f}, {520, 110});
    Engine::Text& loseItLabel = UiFactory::LocalizedLabel(loseIt, "LOSE_IT", 64, {1, 1, 1, 0.85f});
    loseItLabel.raycastTarget = true;
    auto& loseItButton = loseIt.AddComponent<Engine::Button>();
    loseItButton.SetTargetGraphic(&loseItLabel);
    conductor.m_ButtonLoseIt = loseItButton;
    conductor.m_ObjUnlock = offer;

    GameObject& reward = UiFactory::Fill(SkinUnlockNames::Reward, root);
    conductor.m_ImageGet = SkinCard(reward.GetTransform(), "SKIN_GET_TITLE");
    conductor.m_ButtonNext = UiFactory::RoundButton(SkinUnlockNames::Next, reward.GetTransform(), {0.5f, 0.26f},
                                                    {560, 170}, {0, 0}, Palette::Calm, "NEXT", 84);
    conductor.m_ObjGet = reward;
    reward.SetActive(false);
}

}  // namespace Zumbra::UI
