// GaugeLayout: dials, needles, and the goal and tap gauges.
#include "ui/GaugeLayout.h"

#include <algorithm>

#include "engine/assets/Addressables.h"
#include "engine/ui/RectTransform.h"
#include "finale/BloodSuckingGauge.h"
#include "finale/GoalGauge.h"
#include "ui/GaugeNeedle.h"
#include "ui/GaugeVisibility.h"

namespace Zumbra::UI {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;

namespace {

// Builds the gauges out of rounded panels used as discs, partly filled and stacked so that later
// ones cover earlier ones. Dial stacks rim, plate, zones and face, and Needle then adds its dots
// and hub to the dial it is given, so the dial must come first. BuildFinaleGauges uses both for
// the goal gauge and makes the tap gauge from a filled bar. Each finale gauge is switched off once
// built, and components on the canvas switch it on and off by game events.
constexpr Engine::Color Plate{0.09f, 0.07f, 0.16f, 0.96f};

// A pie slice of a disc: from the top, `degrees` one way.
Engine::Image& Slice(Transform& parent, const char* name, float radius, float degrees, bool clockwise,
                     const Engine::Color& color, int origin = 2) {
    GameObject& o = UiFactory::Node(name, parent, {0.5f, 0.5f}, {radius * 2, radius * 2});
    // The corner radius is half the side of the square, which makes the panel a full disc before
    // the fill cuts it down.
    Engine::Image& image = UiFactory::Panel(o, color, radius);
    image.type = Engine::Image::Type::Filled;
    image.fillMethod = Engine::Image::FillMethod::Radial360;
    image.fillOrigin = origin;
    image.fillClockwise = clockwise;
    // The fill is a share of the whole turn: 45 degrees give 0.125 and 180 give 0.5. The clamp
    // keeps wider or negative angles within none and a full disc.
    image.SetFillAmount(std::clamp(degrees / 360.0f, 0.0f, 1.0f));
    return image;
}

// The upper half of a disc (from the left round the top to the right).
Engine::Image& HalfDisc(Transform& parent, const char* name, float radius, const Engine::Color& color) {
    return Slice(parent, name, radius, 180, true, color, 3);
}

}  // namespace

// The order of creation makes the picture. Each zone is painted from upright out to its half angle
// on both sides, so a narrower zone must come after a wider one or it would be hidden. With 35
// followed by 25, the first stays visible only from 25 to 35 degrees on each side.
GameObject& GaugeLayout::Dial(Transform& parent, const Vector2& anchor, const Vector2& offset, float radius,
                              std::initializer_list<DialZone> zones, float inner) {
    GameObject& dial = UiFactory::Node("Dial", parent, anchor, {radius * 2, radius * 2}, offset);
    Transform& t = dial.GetTransform();
    HalfDisc(t, "Rim", radius + 26, {0.98f, 0.86f, 0.5f, 1}).useGradient = true;
    HalfDisc(t, "Plate", radius + 14, Plate);
    for (const DialZone& zone : zones) {
        // A fill runs one way from its origin, so a zone centred on upright takes two mirrored
        // slices; a half angle of 45 covers 90 degrees in all.
        Engine::Image& right = Slice(t, "Zone", radius, zone.halfAngle, true, zone.color);
        Engine::Image& left = Slice(t, "Zone", radius, zone.halfAngle, false, zone.color);
        for (Engine::Image* half : {&right, &left}) {
            half->useGradient = true;
            half->gradientTop = {1, 1, 1, 1};
            half->gradientBottom = {0.82f, 0.82f, 0.82f, 1};
        }
    }
    // Covers the middle of the zones and leaves the ring: radius 330 with inner 0.55 gives a face
    // of 181.5, so the ring is 148.5 wide.
    HalfDisc(t, "Face", radius * inner, Plate);
    return dial;
}

// The animator sits on the needle object, whose angle GaugeNeedle turns into dot positions. The
// hub belongs to the dial instead, so it does not turn with the needle, and it is made afterwards
// to lie on top.
Engine::Animator& GaugeLayout::Needle(GameObject& dial, const char* clip, float length,
                                      const Engine::Color& color) {
    GameObject& needle = UiFactory::Node("Needle", dial.GetTransform(), {0.5f, 0.5f}, {1, 1});
    auto& drawn = needle.AddComponent<GaugeNeedle>();
    drawn.length = length;
    constexpr int Dots = 12;
    // Sizes fall evenly from 46 at i = 0 to 16 at i = 11. The dots must be added in this order,
    // because Place uses the index as the distance from the hub.
    for (int i = 0; i < Dots; ++i) {
        // Thick at the hub, a point at the tip; the outline colour behind gives it an edge.
        const float size = 46 - 30 * static_cast<float>(i) / (Dots - 1);
        GameObject& dot = UiFactory::Node("Dot", needle.GetTransform(), {0.5f, 0.5f}, {size, size});
        drawn.dots.emplace_back(UiFactory::Panel(dot, color, size * 0.5f));
    }
    // Needs length and the full list of dots; without it they would stay stacked at the centre
    // until the first late update.
    drawn.Place();
    GameObject& hub = UiFactory::Node("Hub", dial.GetTransform(), {0.5f, 0.5f}, {84, 84});
    UiFactory::Panel(hub, Palette::Outline, 42);
    GameObject& cap = UiFactory::Node("Cap", hub.GetTransform(), {0.5f, 0.5f}, {56, 56});
    Engine::Image& capImage = UiFactory::Panel(cap, Palette::Gold, 28);
    capImage.useGradient = true;
    capImage.gradientTop = {1, 1, 0.9f, 1};
    capImage.gradientBottom = {0.8f, 0.6f, 0.4f, 1};

    auto& animator = needle.AddComponent<Engine::Animator>();
    const Engine::AssetHandle asset = Engine::Addressables::Load<Engine::AnimationClip>(clip);
    // Both branches register a state named Swing, so the animator has it whether or not the clip
    // loaded.
    if (std::shared_ptr<const Engine::AnimationClip> swing = asset.Get<Engine::AnimationClip>())
        animator.AddState("Swing", swing);
    else
        animator.AddState("Swing", 1, true);  // the load logged why; the needle stands upright
    return animator;
}

void GaugeLayout::BuildFinaleGauges(Transform& canvas) {
    // The goal gauge: a rated dial over the middle of the screen; a tap anywhere stops the arrow.
    GameObject& goal = UiFactory::Fill("GoalGauge", canvas);
    auto& goalGauge = goal.AddComponent<GoalGauge>();
    // Made before the dial and the caption so that it lies behind them; it fills the screen to dim
    // it lightly and take the tap anywhere.
    goalGauge.background =
        UiFactory::Panel(UiFactory::Fill("TapArea", goal.GetTransform()), {0, 0, 0, 0.25f}, 0,
                         /*catchesTouches=*/true);
    const Engine::Color steps[] = {{0.85f, 0.2f, 0.22f, 1},
                                   {0.96f, 0.5f, 0.18f, 1},
                                   {0.98f, 0.78f, 0.2f, 1},
                                   {0.6f, 0.85f, 0.25f, 1},
                                   {0.22f, 0.8f, 0.38f, 1}};
    // The widest zone is red and the narrowest green, so the best mark is the 10 degrees around
    // upright. The needle's 310 stays just inside the radius of 330.
    GameObject& dial =
        Dial(goal.GetTransform(), {0.5f, 0.58f}, {0, 0}, 330,
             {{45, steps[0]}, {35, steps[1]}, {25, steps[2]}, {15, steps[3]}, {5, steps[4]}}, 0.55f);
    goalGauge.arrow = Needle(dial, GoalArrowClip, 310, Palette::White);
    GameObject& tap = UiFactory::Node("Tap", goal.GetTransform(), {0.5f, 0.42f}, {900, 150});
    UiFactory::LocalizedLabel(tap, "TAP_NOW", 110, Palette::Gold);
    goal.SetActive(false);

    // The tap gauge: an upright bar at the right edge that the taps fill.
    GameObject& tapGauge = UiFactory::Node("BloodSuckingGauge", canvas, {1, 0.5f}, {130, 760}, {-60, 0});
    UiFactory::Panel(tapGauge, Palette::Outline, 65);
    GameObject& track = UiFactory::Fill("Track", tapGauge.GetTransform());
    // The inset of 14 on each side leaves 130 - 28 = 102 of width, and the radius of 51 used for
    // track and fill is half of that, so their ends stay fully round like the outline's 65 for
    // 130.
    track.GetComponent<Engine::RectTransform>()->StretchToParent(14, 14, 14, 14);
    UiFactory::Panel(track, Palette::Shade, 51);
    Engine::Image& fill = UiFactory::Panel(UiFactory::Fill("Fill", track.GetTransform()), Palette::Blood, 51);
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Vertical;
    auto& sucking = tapGauge.AddComponent<BloodSuckingGauge>();
    sucking.fillImage = fill;
    // Colour stops over the fill from 0 to 1: blue when empty, gold at half, blood red when full.
    sucking.fillGradient = {{0, {0.35f, 0.55f, 0.95f, 1}}, {0.5f, Palette::Gold}, {1, Palette::Blood}};
    GameObject& caption = UiFactory::Node("Tap", tapGauge.GetTransform(), {0.5f, 1}, {260, 110}, {-30, 90});
    UiFactory::LocalizedLabel(caption, "TAP_NOW", 72, Palette::Gold);
    tapGauge.SetActive(false);

    // These sit on the canvas because the gauges are inactive: a component there could not start
    // and subscribe to the event that shows its own object.
    auto& showGoal = canvas.GetGameObject().AddComponent<GaugeVisibility>();
    showGoal.gauge = goal;
    auto& showTap = canvas.GetGameObject().AddComponent<GaugeVisibility>();
    showTap.gauge = tapGauge;
    // The defaults are the goal gauge's events, so only this one sets its own. Start reads them
    // when it subscribes, so they must be set before it runs.
    showTap.showOn = GameEvent::BloodSucingTapStart;
    showTap.hideOn = GameEvent::BloodSuckingTapEnd;
}

}  // namespace Zumbra::UI
