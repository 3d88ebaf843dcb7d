// GameClearUILayout: where the level-clear screen, the coin counter and the blood-gain display sit.
#include "ui/GameClearUILayout.h"

#include <cmath>

#include "ui/GaugeLayout.h"
#include "ui/MainScreens.h"
#include "ui/RVButton.h"
#include "ui/SkinGaugeUI.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

using Engine::GameObject;
using Engine::Transform;

namespace {

// A screen stretched over the canvas, hidden.
template <class T>
T& Screen(const char* name, Transform& canvas) {
    GameObject& root = UiFactory::Fill(name, canvas);
    // The builders add their children after this returns, so they build under a root that is
    // already inactive.
    T& screen = root.AddComponent<T>();
    root.SetActive(false);
    return screen;
}

// A drop of blood: a round body under a smaller round top, for the blood labels.
void BloodDrop(Transform& parent, const Engine::Vector2& anchor, float size, const Engine::Vector2& offset) {
    // Each measure is a share of size, so the drop keeps its shape at any scale. At 120 the body
    // is 96 across with a corner radius of 48, and the tip 50.4 with 25.2: half the width each
    // time, which makes both round.
    GameObject& drop = UiFactory::Node("Drop", parent, anchor, {size, size}, offset);
    GameObject& body =
        UiFactory::Node("Body", drop.GetTransform(), {0.5f, 0.38f}, {size * 0.8f, size * 0.8f});
    Engine::Image& bodyImage = UiFactory::Panel(body, Palette::Blood, size * 0.4f);
    bodyImage.useGradient = true;
    bodyImage.gradientTop = {1, 0.7f, 0.7f, 1};
    bodyImage.gradientBottom = {0.75f, 0.75f, 0.75f, 1};
    GameObject& tip =
        UiFactory::Node("Tip", drop.GetTransform(), {0.5f, 0.72f}, {size * 0.42f, size * 0.42f});
    UiFactory::Panel(tip, Palette::Blood, size * 0.21f);
    // A child of the body, so its anchor is a place within the body, while its size is still a
    // share of the whole drop.
    GameObject& shine =
        UiFactory::Node("Shine", body.GetTransform(), {0.32f, 0.6f}, {size * 0.16f, size * 0.22f});
    UiFactory::Panel(shine, {1, 1, 1, 0.7f}, size * 0.08f);
}

// The skin gauge: the target skin's dark silhouette, its picture filled over it from the bottom, and
// the percentage beside it, on a pale card so that the silhouette reads.
void BuildSkinGauge(Transform& root) {
    // The corner radius of 85 is half the height of 170, which rounds the card's ends fully.
    GameObject& pill = UiFactory::Node(GameClearNames::SkinGauge, root, {0.5f, 0.058f}, {640, 170});
    Engine::Image& card = UiFactory::Panel(pill, {0.93f, 0.9f, 1, 0.92f}, 85);
    card.useGradient = true;
    card.gradientTop = {1, 1, 1, 1};
    card.gradientBottom = {0.8f, 0.76f, 0.9f, 1};
    auto& gauge = pill.AddComponent<SkinGaugeUI>();
    GameObject& picture = UiFactory::Node("Picture", pill.GetTransform(), {0, 0.5f}, {250, 250}, {30, 6});
    Engine::Image& base = picture.AddComponent<Engine::Image>();
    base.preserveAspect = true;
    base.raycastTarget = false;
    gauge.baseImage = base;
    // Stretched over the silhouette, with the aspect kept in the same way, so the two pictures
    // line up when they have the same proportions. Change one image's fitting and the other must
    // follow.
    GameObject& fill = UiFactory::Fill("Fill", picture.GetTransform());
    Engine::Image& fillImage = fill.AddComponent<Engine::Image>();
    fillImage.preserveAspect = true;
    fillImage.raycastTarget = false;
    fillImage.type = Engine::Image::Type::Filled;
    fillImage.fillMethod = Engine::Image::FillMethod::Vertical;
    fillImage.fillOrigin = 0;  // from the bottom
    gauge.fillImage = fillImage;
    Engine::Text& percent = UiFactory::Label(
        UiFactory::Node("Percent", pill.GetTransform(), {1, 0.5f}, {300, 140}, {-40, 0}), "", 104, Palette::Gold);
    percent.alignment = Engine::TextAnchor::MiddleRight;
    gauge.percentLabel = percent;
}

}  // namespace

CoinCounterUI& BuildCoinCounter(Transform& canvas) {
    auto& counter = Screen<CoinCounterUI>("CoinCounter", canvas);
    // Anchored to the top right corner; the negative offsets bring it 30 in from the side and 40
    // down from the top.
    GameObject& pill = UiFactory::Node("Pill", counter.GetTransform(), {1, 1}, {360, 116}, {-30, -40});
    UiFactory::Panel(pill, {0.05f, 0.03f, 0.08f, 0.6f}, 58);
    counter.icon = UiFactory::Coin(pill.GetTransform(), {0, 0.5f}, 100, {8, 0});
    Engine::Text& label =
        UiFactory::Label(UiFactory::Node("Count", pill.GetTransform(), {1, 0.5f}, {236, 100}, {-22, 0}), "0",
                         66, Palette::Gold);
    label.alignment = Engine::TextAnchor::MiddleRight;
    // A long count shrinks from 66 towards 30 to fit the 236 wide box instead of running over the
    // coin.
    label.bestFit = true;
    label.minFontSize = 30;
    label.maxFontSize = 66;
    counter.coinLabel = label;
    return counter;
}

GetBloodUI& BuildGetBlood(Transform& canvas) {
    auto& blood = Screen<GetBloodUI>("GetBlood", canvas);
    // Left of the coin counter's corner: the blood earned, and the drops collected beside it.
    GameObject& card = UiFactory::Node("Card", blood.GetTransform(), {0.5f, 0.86f}, {720, 150});
    blood.card = card.GetComponent<Engine::RectTransform>();
    blood.dropsWidth = 200;  // the drops' part at the card's right end
    UiFactory::Panel(card, {0.05f, 0.03f, 0.08f, 0.55f}, 75);
    BloodDrop(card.GetTransform(), {0, 0.5f}, 120, {20, 0});
    // Starts at 150 to clear the drop, which is set 20 in and is 120 wide, so it ends at 140.
    Engine::Text& amount =
        UiFactory::Label(UiFactory::Node("Blood", card.GetTransform(), {0, 0.5f}, {360, 130}, {150, 0}), "",
                         96, {1, 0.84f, 0.84f, 1});
    amount.alignment = Engine::TextAnchor::MiddleLeft;
    amount.bestFit = true;
    amount.minFontSize = 40;
    amount.maxFontSize = 96;
    blood.getBloodLabel = amount;
    GameObject& drops = UiFactory::Node("Drops", card.GetTransform(), {1, 0.5f}, {190, 110}, {-20, 0});
    BloodDrop(drops.GetTransform(), {0, 0.5f}, 60, {0, 0});
    // The small drop takes 60 on the left and this box 126 on the right, together 186 of the 190
    // units.
    Engine::Text& count = UiFactory::Label(
        UiFactory::Node("Count", drops.GetTransform(), {1, 0.5f}, {126, 80}), "", 52, Palette::White);
    count.alignment = Engine::TextAnchor::MiddleLeft;
    count.bestFit = true;
    count.minFontSize = 24;
    count.maxFontSize = 52;
    blood.bloodDropLabel = count;
    blood.bloodDrops = drops;
    return blood;
}

GameClearUI& BuildGameClear(Transform& canvas, CoinCounterUI& counter) {
    auto& clear = Screen<GameClearUI>("GameClear", canvas);
    Transform& root = clear.GetTransform();
    // Made first, so the title, dial and buttons are later siblings and lie over it. It catches
    // touches, so a tap beside the buttons stops here and does not reach what is under the screen.
    UiFactory::Panel(UiFactory::Fill("Dim", root), {0.02f, 0.02f, 0.05f, 0.5f}, 0, /*catchesTouches=*/true);
    UiFactory::LocalizedLabel(UiFactory::Node("Title", root, {0.5f, 0.77f}, {1000, 160}), "LEVEL_CLEAR", 120,
                              Palette::Gold);
    // Left empty here; GameClearUI::Start writes the level into it.
    clear.levelLabel =
        UiFactory::Label(UiFactory::Node("LevelLabel", root, {0.5f, 0.717f}, {900, 90}), "", 68);

    // The multiplier dial: the top value in the middle, the medium either side, the low at the ends.
    constexpr float Radius = 340;
    const Engine::Color low{0.35f, 0.55f, 0.95f, 1}, medium{0.96f, 0.5f, 0.18f, 1}, top{0.98f, 0.8f, 0.2f, 1};
    // The bounds are listed from the widest to the narrowest and agree with the marks below: 43 is
    // midway between 22 and 64, and 18 lies between 11.5 and 22. Move a bound and its marks should
    // move too.
    GameObject& dial =
        GaugeLayout::Dial(root, {0.5f, 0.47f}, {0, 0}, Radius, {{64, low}, {22, medium}, {11.5f, top}}, 0.6f);
    auto& gauge = dial.AddComponent<MultiplyGaugeUI>();
    clear.multiplyGauge = gauge;
    auto mark = [&dial](float degrees, const Engine::Color& color) {
        // Angles are counted from straight up, positive to the left. For 43 the direction is 133
        // degrees, and at 0.82 of the radius (278.8) the mark lands near (-190, 204); for 0 it
        // lands at (0, 278.8), the top of the dial.
        const float radians = (90 + degrees) * 3.14159265f / 180;
        const Engine::Vector2 at{0.82f * Radius * std::cos(radians), 0.82f * Radius * std::sin(radians)};
        return Engine::Handle<Engine::Text>(UiFactory::Label(
            UiFactory::Node("Mark", dial.GetTransform(), {0.5f, 0.5f}, {120, 70}, at), "", 46, color));
    };
    // The low and medium values each have two labels, one on either side, because the needle
    // crosses those zones on both sides of the middle.
    gauge.minMultiplierLabels = {mark(43, Palette::White), mark(-43, Palette::White)};
    gauge.mediumMultiplierLabels = {mark(18, Palette::White), mark(-18, Palette::White)};
    gauge.maxMultiplierLabel = mark(0, Palette::White);
    gauge.handleAnimator =
        GaugeLayout::Needle(dial, GaugeLayout::MultiplyNeedleClip, Radius * 0.9f, Palette::White);

    // Multiply: the amount with a coin, and the advert tag.
    Engine::Button& multiply = UiFactory::RaisedButton(GameClearNames::Multiply, root, {0.5f, 0.3f},
                                                       {720, 200}, {0, 0}, Palette::Go, 100);
    UiFactory::Coin(multiply.GetTransform(), {0, 0.5f}, 120, {56, 0});
    Engine::Text& amount = UiFactory::Label(
        UiFactory::Node("Amount", multiply.GetTransform(), {0.5f, 0.5f}, {380, 160}, {20, 0}), "", 104);
    // The product can have many digits, so the text may shrink from 104 to 48 to stay within its
    // box.
    amount.bestFit = true;
    amount.minFontSize = 48;
    amount.maxFontSize = 104;
    clear.multiplyButtonLabel = amount;
    UiFactory::AdMark(multiply.GetTransform());
    clear.multiplyButton = multiply;
    // Darkened while no advert is ready, as the title's advert buttons are.
    GameObject& cover = UiFactory::Fill("Cover", multiply.GetTransform());
    // Made after the coin, the amount and the advert tag, so it darkens all of them. Its radius of
    // 100 is the button's own, which keeps the corners matched.
    UiFactory::Panel(cover, {0.1f, 0.1f, 0.14f, 0.62f}, 100);
    cover.SetActive(false);
    // Sits on the button's own object and is given both the button and its cover.
    auto& rv = multiply.GetGameObject().AddComponent<RVButton>();
    rv.button = multiply;
    rv.cover = cover;

    Engine::Button& next = UiFactory::RoundButton(MainScreenNames::Next, root, {0.5f, 0.17f}, {460, 140},
                                                  {0, 0}, Palette::Calm, "NEXT", 72);
    // GameClearUI::Start also sets it inactive and starts the delay from there.
    next.GetGameObject().SetActive(false);  // shown after the delay
    clear.nextButton = next;

    // The burst starts at the multiply button; its template coin stays hidden.
    GameObject& burst = UiFactory::Node("CoinBurst", root, {0.5f, 0.3f}, {10, 10});
    auto& effect = burst.AddComponent<CoinGetEffect>();
    // Built under the burst's own node, so it belongs to this screen and goes with it.
    GameObject& coin = UiFactory::Coin(burst.GetTransform(), {0.5f, 0.5f}, 96);
    coin.SetActive(false);
    effect.coinPrefab = coin;
    // The counter is a separate screen made by BuildCoinCounter, which therefore has to run before
    // this builder.
    effect.coinCounter = counter;
    clear.coinGetEffect = effect;

    // A child of the same root, so it is shown and hidden with the level-clear screen; being made
    // last, it lies over the dimming.
    BuildSkinGauge(root);
    return clear;
}

}  // namespace Zumbra::UI
