// SkinUnlockScene: the layout of the skin unlock scene.
#include "ui/SkinUnlockScene.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "ui/SkinUnlockSceneConductor.h"
#include "ui/UiFactory.h"
#include "ui/skins/PlayerSkinManager.h"
#include "ui/CommandTargets.h"

namespace Zumbra::UI {

using Engine::GameObject;
using Engine::Transform;

namespace {

// Where the previews stand in the world, seen by the scene's camera: the canvas's middle is the
// camera's aim, and 1 m is PixelsPerMetre canvas units at that distance.
constexpr Engine::Vector3 Aim{0, 1, 0};
constexpr float CameraDistance = 6, FieldOfView = 30;
// Half the canvas height covers tan(15 degrees) * 6 m.
constexpr float PixelsPerMetre = 960 / (0.26795f * CameraDistance);

// The world point in front of the canvas point `at` (canvas units from the canvas's centre), on the
// aim's plane.
Engine::Vector3 WorldAt(const Engine::Vector2& at) {
    return Aim + Engine::Vector3(at.x / PixelsPerMetre, at.y / PixelsPerMetre, 0);
}

// A round glowing card for a skin, centred at `at` (from the canvas's centre): an icon on it when
// `withIcon`, else a stage for a preview.
Engine::Image* SkinCard(Transform& view, const Engine::Vector2& at, float size, bool withIcon) {
    GameObject& glow = UiFactory::Node("Glow", view, {0.5f, 0.5f}, {size * 1.22f, size * 1.22f}, at);
    Engine::Image& glowImage = UiFactory::Panel(glow, {1, 0.85f, 0.45f, 0.3f}, size * 0.61f);
    glowImage.useGradient = true;
    glowImage.gradientTop = {1, 1, 1, 1};
    glowImage.gradientBottom = {1, 1, 1, 0.25f};
    if (!withIcon) return nullptr;
    GameObject& card = UiFactory::Node("Card", glow.GetTransform(), {0.5f, 0.5f}, {size, size});
    Engine::Image& cardImage = UiFactory::Panel(card, {0.98f, 0.95f, 1, 1}, size * 0.5f);
    cardImage.useGradient = true;
    cardImage.gradientTop = {1, 1, 1, 1};
    cardImage.gradientBottom = {0.78f, 0.72f, 0.9f, 1};
    GameObject& icon = UiFactory::Node("Icon", card.GetTransform(), {0.5f, 0.5f}, {size * 0.9f, size * 0.9f});
    Engine::Image& iconImage = icon.AddComponent<Engine::Image>();
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    return &iconImage;
}

void Title(Transform& view, const char* key) {
    UiFactory::LocalizedLabel(UiFactory::Node("Title", view, {0.5f, 0.83f}, {1000, 170}), key, 124, Palette::Gold)
        .shadowOffset = {0, -8};
}

// The camera and light that the skins' 3D previews are seen in.
void BuildCamera() {
    GameObject& eye = GameObject::Create("MainCamera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Engine::Camera>().fieldOfView = FieldOfView;
    eye.GetTransform().SetPosition(Aim - Engine::Vector3(0, 0, CameraDistance));
    eye.GetTransform().LookAt(Aim);
    Engine::RenderSettings::Active() = Engine::RenderSettings::Studio();
}

// A preview stand in front of the canvas point `at`, turned to show the model three-quarter on.
Skin::PlayerSkinManager& Stand(const char* name, const Engine::Vector2& at, float scale) {
    GameObject& stand = GameObject::Create(name);
    stand.GetTransform().SetPosition(WorldAt(at));
    stand.GetTransform().SetLocalEulerAngles({0, 150, 0});
    stand.GetTransform().SetLocalScale(Engine::Vector3(scale));
    return stand.AddComponent<Skin::PlayerSkinManager>();
}

}  // namespace

void BuildSkinUnlockScene(Engine::Scene&) {
    BuildCamera();
    // The backdrop, on a canvas of its own behind the world, so the previews stand in front of it.
    Engine::Canvas& backdrop = UiFactory::MakeCanvas(SkinUnlockNames::Backdrop, 0);
    backdrop.behindWorld = true;
    // A night sky from violet to deep red; the conductor makes it fully opaque.
    Engine::Image& screen = UiFactory::Panel(UiFactory::Fill("Screen", backdrop.GetTransform()),
                                             {0.34f, 0.22f, 0.5f, 0}, 0, /*catchesTouches=*/true);
    screen.useGradient = true;
    screen.gradientTop = {0.55f, 0.5f, 0.95f, 1};
    screen.gradientBottom = {0.9f, 0.3f, 0.35f, 1};

    Engine::Canvas& canvas = UiFactory::MakeCanvas(SkinUnlockNames::Canvas, 10);
    Transform& root = canvas.GetTransform();
    auto& conductor = canvas.GetGameObject().AddComponent<SkinUnlockSceneConductor>();
    conductor.m_Screen = screen;

    // The offer: your mosquito as it is, an arrow, and the skin on offer.
    GameObject& offer = UiFactory::Fill(SkinUnlockNames::Offer, root);
    Title(offer.GetTransform(), "SKIN_UNLOCK_TITLE");
    constexpr Engine::Vector2 Now{-270, 170}, Offered{235, 170};
    SkinCard(offer.GetTransform(), Now, 300, false);
    UiFactory::Label(UiFactory::Node("Arrow", offer.GetTransform(), {0.5f, 0.5f}, {80, 100}, {-58, 170}),
                     "\u25B6", 70, Palette::Gold);
    conductor.m_Image = SkinCard(offer.GetTransform(), Offered, 420, true);
    conductor.m_MgrDefault = Stand("PreviewDefault", Now, 0.75f);
    Engine::Button& collect = UiFactory::RoundButton(SkinUnlockNames::Collect, offer.GetTransform(), {0.5f, 0.3f},
                                                     {720, 200}, {0, 0}, Palette::Go, "COLLECT", 96);
    UiFactory::AdMark(collect.GetTransform());
    conductor.m_ButtonCollect = collect;
    // "Lose it": a plain caption that is its own button, faded in after a while.
    GameObject& loseIt = UiFactory::Node(SkinUnlockNames::LoseIt, offer.GetTransform(), {0.5f, 0.17f}, {520, 110});
    Engine::Text& loseItLabel = UiFactory::LocalizedLabel(loseIt, "LOSE_IT", 64, {1, 1, 1, 0.85f});
    loseItLabel.raycastTarget = true;
    auto& loseItButton = loseIt.AddComponent<Engine::Button>();
    loseItButton.SetTargetGraphic(&loseItLabel);
    conductor.m_ButtonLoseIt = loseItButton;
    conductor.m_ObjUnlock = offer;

    // The reward: the new skin, big, on its stand.
    GameObject& reward = UiFactory::Fill(SkinUnlockNames::Reward, root);
    Title(reward.GetTransform(), "SKIN_GET_TITLE");
    constexpr Engine::Vector2 New{0, 130};
    SkinCard(reward.GetTransform(), New, 640, false);
    conductor.m_MgrUnlock = Stand("PreviewUnlock", New, 1.35f);
    Engine::Button& next = UiFactory::RoundButton(SkinUnlockNames::Next, reward.GetTransform(), {0.5f, 0.26f},
                                                  {560, 170}, {0, 0}, Palette::Calm, "NEXT", 84);
    next.GetGameObject().AddComponent<DefaultButton>();
    conductor.m_ButtonNext = next;
    conductor.m_ObjGet = reward;
    reward.SetActive(false);
}

}  // namespace Zumbra::UI
