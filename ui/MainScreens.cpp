// MainScreens: the layout of the level's screens, in canvas units of the 1080 x 1920 reference.
#include "ui/MainScreens.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "services/UrlOpener.h"
#include "ui/AdOverlay.h"
#include "ui/SaveNotice.h"
#include "ui/ConsentDialogView.h"
#include "ui/DialogManager.h"
#include "ui/FlashingGroup.h"
#include "ui/GameClearUILayout.h"
#include "ui/GameOverUI.h"
#include "ui/GaugeLayout.h"
#include "ui/InGameUI.h"
#include "ui/TopUILayout.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;

namespace {

constexpr float NoticeSeconds = 1.6f;  // how long a boss notice stays up

// A screen: stretched over the canvas, hidden until UiManager shows it.
template <class T>
T& MakeScreen(const char* name, Transform& canvas) {
    GameObject& root = UiFactory::Fill(name, canvas);
    T& screen = root.AddComponent<T>();
    root.SetActive(false);
    return screen;
}

// A slider from 0 to 1 that the finger cannot move: a shaded track and a filled bar.
Engine::Slider& BuildProgressBar(Transform& parent) {
    GameObject& bar = UiFactory::Node("Progress", parent, {0.5f, 0.5f}, {620, 48}, {70, 0});
    UiFactory::Panel(bar, Palette::Shade, 24);
    GameObject& area = UiFactory::Fill("FillArea", bar.GetTransform());
    area.GetComponent<Engine::RectTransform>()->StretchToParent(6, 6, 6, 6);
    GameObject& fill = UiFactory::Fill("Fill", area.GetTransform());
    Engine::Image& fillImage = UiFactory::Panel(fill, Palette::Blood, 18);
    fillImage.useGradient = true;
    fillImage.gradientTop = {1, 0.75f, 0.75f, 1};
    fillImage.gradientBottom = {1, 1, 1, 1};
    auto& slider = bar.AddComponent<Engine::Slider>();
    slider.SetRange(0, 1);
    slider.SetInteractable(false);
    slider.SetFillRect(fill.GetComponent<Engine::RectTransform>());
    return slider;
}

// A warning at one side of the screen: a flashing red card with arrows to that side and a caption,
// low on the screen, behind the swarm, where it hides neither the gates ahead nor the boss.
Engine::Animator& BuildBossNotice(Transform& parent, const char* name, float side, const char* key) {
    const bool left = side < 0;
    GameObject& notice =
        UiFactory::Node(name, parent, {left ? 0.0f : 1.0f, 0.17f}, {500, 240}, {left ? 36.0f : -36.0f, 0});
    // A darker edge under the card, as on the buttons.
    GameObject& edge = UiFactory::Node("Edge", notice.GetTransform(), {0.5f, 0.5f}, {500, 240}, {0, -10});
    UiFactory::Panel(edge, {0.45f, 0.04f, 0.07f, 0.9f}, 48);
    Engine::Image& card =
        UiFactory::Panel(UiFactory::Fill("Card", notice.GetTransform()), Palette::Blood, 48);
    card.useGradient = true;
    card.gradientTop = {1, 0.85f, 0.85f, 1};
    card.gradientBottom = {1, 1, 1, 1};
    GameObject& arrow = UiFactory::Node("Arrow", notice.GetTransform(), {0.5f, 0.72f}, {460, 110});
    UiFactory::Label(arrow, left ? "\u25C0\u25C0  !" : "!  \u25B6\u25B6", 88, Palette::Gold);
    GameObject& caption = UiFactory::Node("Caption", notice.GetTransform(), {0.5f, 0.22f}, {450, 90});
    UiFactory::LocalizedLabel(caption, key, 52);
    notice.AddComponent<FlashingGroup>().period = 0.3f;
    auto& animator = notice.AddComponent<Engine::Animator>();
    animator.AddState("Notice", NoticeSeconds, false);
    notice.SetActive(false);
    return animator;
}

UiBase& BuildInGame(Transform& canvas) {
    auto& inGame = MakeScreen<InGameUI>("InGame", canvas);
    Transform& root = inGame.GetTransform();
    GameObject& top = UiFactory::Node("TopBar", root, {0.5f, 1.0f}, {900, 150}, {0, -90});
    GameObject& badge =
        UiFactory::Node("LevelBadge", top.GetTransform(), {0.5f, 0.5f}, {130, 130}, {-330, 0});
    UiFactory::Panel(badge, Palette::Blood, 65);
    GameObject& number = UiFactory::Fill("Level", badge.GetTransform());
    inGame.levelLabel = UiFactory::Label(number, "", 70);
    inGame.progressSlider = BuildProgressBar(top.GetTransform());
    inGame.bossNoticeL = BuildBossNotice(root, "BossNoticeL", -1, "BOSS_WARNING_LEFT");
    inGame.bossNoticeR = BuildBossNotice(root, "BossNoticeR", +1, "BOSS_WARNING_RIGHT");
    return inGame;
}

UiBase& BuildGameOver(Transform& canvas) {
    auto& gameOver = MakeScreen<GameOverUI>("GameOver", canvas);
    Transform& root = gameOver.GetTransform();
    UiFactory::Panel(UiFactory::Fill("Dim", root), Palette::Dim, 0, /*catchesTouches=*/true);
    GameObject& title = UiFactory::Node("Title", root, {0.5f, 0.68f}, {980, 200});
    UiFactory::LocalizedLabel(title, "LEVEL_FAILED", 130, {1, 0.42f, 0.42f, 1});

    Engine::Button& skip = UiFactory::RoundButton(MainScreenNames::Skip, root, {0.5f, 0.44f}, {660, 190},
                                                  {0, 0}, Palette::Go, "SKIP", 88);
    UiFactory::AdMark(skip.GetTransform());
    gameOver.skipButton = skip;

    Engine::Button& retry = UiFactory::RoundButton(MainScreenNames::Retry, root, {0.5f, 0.29f}, {480, 140},
                                                   {0, 0}, Palette::Calm, "RETRY", 70);
    retry.GetGameObject().SetActive(false);  // shown after the delay
    gameOver.retryButton = retry;
    return gameOver;
}

}  // namespace

UiManager& BuildMainScreens() {
    Engine::Canvas& canvas = UiFactory::MakeCanvas(MainScreenNames::Canvas, 10);
    Transform& root = canvas.GetTransform();
    auto& manager = canvas.GetGameObject().AddComponent<UiManager>();
    manager.top = BuildTopUI(root);
    manager.inGame = BuildInGame(root);
    manager.gameOver = BuildGameOver(root);
    // The coin counter is drawn over every screen (the coins fly to it); the finale gauges come
    // and go on their events.
    CoinCounterUI& counter = BuildCoinCounter(root);
    manager.gameClear = BuildGameClear(root, counter);
    manager.getBlood = BuildGetBlood(root);
    counter.GetTransform().SetAsLastSibling();
    manager.coinCounter = counter;
    GaugeLayout::BuildFinaleGauges(root);
    DialogManager::Create();  // the first lives on; later ones destroy themselves
    AdOverlay::Install();  // once a run, over every scene
    SaveNotice::Install();  // likewise
    // Its privacy links open like every other address of the game.
    ConsentDialogView::Install({.openUrl = [](const std::string& address) { UrlOpener::Open(address); }});
    return manager;
}

}  // namespace Zumbra::UI
