// TopUILayout: where everything of the title sits, in canvas units of the 1080 x 1920 reference.
// The middle of the screen stays free: that is where a finger lands to start.
#include "ui/TopUILayout.h"

#include "engine/ui/RectTransform.h"
#include "ui/AreaProgressUI.h"
#include "ui/EarningLevelUpButton.h"
#include "ui/FlashingGroup.h"
#include "ui/ReminderToast.h"
#include "ui/StartUnitLevelUpButton.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;

namespace {

constexpr Engine::Color CoverColor{0.1f, 0.1f, 0.14f, 0.62f};  // over what cannot be had now

// One point of the strip: a ring, and its four looks as children, all hidden.
AreaProgressPointUI& BuildPointTemplate(Transform& strip) {
    // A corner radius of half the size makes a circle, here 38 for 76. The looks below follow the
    // same rule through size * 0.5f.
    GameObject& point = UiFactory::Node("PointTemplate", strip, {0.5f, 0.5f}, {76, 76});
    UiFactory::Panel(point, {1, 1, 1, 0.9f}, 38);
    // Builds one look as a hidden disc, with its mark sized to it: 60 gives a mark of 33. An empty
    // mark adds no label. The lambda holds point by reference, so it must not outlive this
    // function.
    auto look = [&point](const char* name, const Engine::Color& color, float size, const char* mark) {
        GameObject& o = UiFactory::Node(name, point.GetTransform(), {0.5f, 0.5f}, {size, size});
        UiFactory::Panel(o, color, size * 0.5f);
        if (*mark) UiFactory::Label(UiFactory::Fill("Mark", o.GetTransform()), mark, size * 0.55f);
        o.SetActive(false);
        return Engine::Handle<GameObject>(o);
    };
    auto& ui = point.AddComponent<AreaProgressPointUI>();
    // A cleared level is a tick on a calm blue: red would read as a level lost.
    ui.clear = look("Clear", Palette::Calm, 60, "\u2713");
    ui.bonus = look("Bonus", Palette::Gold, 60, "$");
    // At 76 this disc covers the whole ring, while the 60 ones leave 8 units of it showing all
    // round (76 - 60, halved). The current level thus stands out by size as well as colour, and
    // needs no mark.
    ui.inProgress = look("InProgress", Palette::Go, 76, "");
    ui.boss = look("Boss", {0.35f, 0.1f, 0.45f, 1}, 60, "!");
    return ui;
}

// The strip: the area's icon, a line of points, the next area's icon.
void BuildAreaStrip(Transform& parent) {
    GameObject& strip = UiFactory::Node("AreaStrip", parent, {0.5f, 0.74f}, {940, 150});
    // Created before the icons and the points, so that they lie over the line.
    GameObject& line = UiFactory::Node("Line", strip.GetTransform(), {0.5f, 0.5f}, {600, 14});
    UiFactory::Panel(line, {1, 1, 1, 0.6f}, 7);
    // Builds a white disc of 140 with a round picture of 116 in it, which leaves a rim of 12. The
    // picture starts plain white; the handle returned lets AreaProgressUI set it.
    auto icon = [&strip](const char* name, float anchorX) {
        GameObject& frame = UiFactory::Node(name, strip.GetTransform(), {anchorX, 0.5f}, {140, 140});
        UiFactory::Panel(frame, {1, 1, 1, 0.95f}, 70);
        GameObject& picture = UiFactory::Node("Icon", frame.GetTransform(), {0.5f, 0.5f}, {116, 116});
        Engine::Image& image = UiFactory::Panel(picture, Palette::White, 58);
        // Keeps an area picture that is not square from being stretched to the 116 by 116 box.
        image.preserveAspect = true;
        return Engine::Handle<Engine::Image>(image);
    };
    auto& area = strip.AddComponent<AreaProgressUI>();
    area.currentAreaIcon = icon("CurrentArea", 0.0f);
    area.nextAreaIcon = icon("NextArea", 1.0f);
    // One point serves as the pattern for the strip. It is a child of the strip, so it is placed
    // in the strip's own space.
    area.pointPrefab = BuildPointTemplate(strip.GetTransform());
    // From centre to centre: rings of 76 at steps of 130 leave gaps of 54.
    area.pointSpacing = 130;
}

// A dark rounded sheet over a button, hidden until its owner shows it.
Engine::Handle<GameObject> Cover(Engine::Button& button, float cornerRadius) {
    // Fills the button, so it follows the button's size. The corner radius must be the button's
    // own, or the sheet would show past the corners or leave them bare.
    GameObject& cover = UiFactory::Fill("Cover", button.GetTransform());
    UiFactory::Panel(cover, CoverColor, cornerRadius);
    cover.SetActive(false);
    return cover;
}

// An upgrade card: its name, the level, and below either the price in coins or the advert tag.
template <class T>
T& BuildLevelUpButton(Transform& parent, const char* name, float offsetX, const Engine::Color& color,
                      const char* key) {
    // T must have the fields set below: button, levelLabel, priceLabel, purchaseByCoin,
    // purchaseByRV and cover. The callers put the two cards at -240 and 240; at 450 wide they
    // reach from 15 to 465 on each side, which leaves 30 between them and 75 to each screen edge.
    constexpr Vector2 size{450, 330};
    Engine::Button& button = UiFactory::RaisedButton(name, parent, {0.5f, 0}, size, {offsetX, 70}, color, 48);
    Transform& face = button.GetTransform();
    UiFactory::LocalizedLabel(UiFactory::Node("Name", face, {0.5f, 0.84f}, {400, 80}), key, 60);
    auto& levelUp = button.GetGameObject().AddComponent<T>();
    levelUp.button = button;
    // Empty here; the component writes the level, and the price below, from its own values.
    levelUp.levelLabel = UiFactory::Label(UiFactory::Node("Level", face, {0.5f, 0.6f}, {400, 70}), "", 52,
                                          {1, 0.93f, 0.7f, 1});

    // The coin tag and the advert tag have the same place and size, so only one may be active at a
    // time. The card starts with the coin tag on and the advert tag off.
    GameObject& coin = UiFactory::Node("ByCoin", face, {0.5f, 0.12f}, {400, 110});
    UiFactory::Panel(coin, Palette::Shade, 55);
    UiFactory::Coin(coin.GetTransform(), {0, 0.5f}, 84, {14, 0});
    levelUp.priceLabel =
        UiFactory::Label(UiFactory::Node("Price", coin.GetTransform(), {1, 0.5f}, {280, 100}, {-24, 0}), "",
                         64, Palette::Gold);
    levelUp.purchaseByCoin = coin;

    GameObject& advert = UiFactory::Node("ByAdvert", face, {0.5f, 0.12f}, {400, 110});
    UiFactory::Panel(advert, Palette::Shade, 55);
    UiFactory::LocalizedLabel(UiFactory::Node("Free", advert.GetTransform(), {1, 0.5f}, {250, 100}, {-20, 0}),
                              "FREE", 60, Palette::Gold);
    UiFactory::AdMark(advert.GetTransform(), {0, 0.5f});
    advert.SetActive(false);
    levelUp.purchaseByRV = advert;
    // Made last, so it lies over the name, the level and both tags; 48 repeats the corner radius
    // given to the button above.
    levelUp.cover = Cover(button, 48);
    return levelUp;
}

// The extra start units for an advert, at the right edge.
void BuildTempLevelup(TopUI& title, Transform& parent) {
    // Anchored to the right edge and moved 36 units inwards, slightly above mid-height, so it
    // stays at the edge and out of the free middle.
    Engine::Button& button =
        UiFactory::RaisedButton("TempLevelup", parent, {1, 0.55f}, {300, 270}, {-36, 0}, Palette::Go, 44);
    Transform& face = button.GetTransform();
    // The text is left empty because the number of units comes from the remote settings; TopUI
    // writes it when it starts.
    title.tempLevelupUnitLabel =
        UiFactory::Label(UiFactory::Node("Units", face, {0.5f, 0.45f}, {270, 100}), "", 90, Palette::White);
    UiFactory::LocalizedLabel(UiFactory::Node("Name", face, {0.5f, 0.13f}, {260, 60}), "UNITS", 46);
    UiFactory::AdMark(face, {0, 1});
    // Sits on the button's own object, so TopUI can hide the whole offer through this one
    // component. The button and the cover are handed to it here.
    auto& rv = button.GetGameObject().AddComponent<RVButton>();
    rv.button = button;
    rv.cover = Cover(button, 44);
    title.tempLevelupButton = rv;
}

void BuildNormalTitle(TopUI& title, Transform& root) {
    // The level, the boss title and the area strip move as one (lower on a boss level).
    GameObject& heading = UiFactory::Fill("Heading", root);
    // Whatever must move down on a boss level has to be a child of this node, because TopUI shifts
    // only the heading.
    Transform& top = heading.GetTransform();
    title.heading = heading.GetComponent<Engine::RectTransform>();
    GameObject& level = UiFactory::Node("LevelLabel", top, {0.5f, 0.85f}, {900, 170});
    // The first of two captions in levelLabels; BuildBonusOffer adds the other. A caption not
    // added to that list would stay blank.
    title.levelLabels.emplace_back(UiFactory::Label(level, "", 120));
    GameObject& boss = UiFactory::Node("BossLevelTitle", top, {0.5f, 0.79f}, {900, 110});
    UiFactory::LocalizedLabel(boss, "BOSS_LEVEL", 84, Palette::Blood);
    // The title is built for every level; TopUI turns it on or off when it starts.
    title.bossLevelTitle = boss;
    BuildAreaStrip(top);

    // A radius of 65 on a 130 square makes the button round.
    Engine::Button& settings =
        UiFactory::RaisedButton("Settings", root, {0, 1}, {130, 130}, {36, -36}, Palette::Calm, 65);
    UiFactory::Label(UiFactory::Fill("Icon", settings.GetTransform()), "\u2699", 84);
    title.settingButton = settings;
    title.skinSelectButton = UiFactory::RoundButton("SkinSelect", root, {0, 1}, {230, 110}, {36, -196},
                                                    Palette::Blood, "SKINS", 48);

    BuildTempLevelup(title, root);

    // At 0.3 of the height the hint sits above the upgrade cards, which are anchored to the bottom
    // edge, and below the middle.
    GameObject& tap = UiFactory::Node("TapToStart", root, {0.5f, 0.3f}, {960, 140});
    UiFactory::LocalizedLabel(tap, "TAP_TO_START", 80);
    tap.AddComponent<FlashingGroup>().period = 1.2f;
    // Both cards come from one template and differ only in component, name, side, colour and
    // caption key. No handle to them is kept in TopUI.
    BuildLevelUpButton<StartUnitLevelUpButton>(root, TopUINames::StartUnitLevelUp, -240, Palette::Calm,
                                               "UNITS");
    BuildLevelUpButton<EarningLevelUpButton>(root, TopUINames::EarningLevelUp, 240, Palette::Blood,
                                             "EARNINGS");
}

void BuildBonusOffer(TopUI& title, Transform& root) {
    // Made first, so the rest of the offer lies over the dimming sheet and keeps its full colours.
    UiFactory::Panel(UiFactory::Fill("Dim", root), {0.05f, 0.03f, 0.0f, 0.55f});
    GameObject& level = UiFactory::Node("LevelLabel", root, {0.5f, 0.85f}, {900, 170});
    title.levelLabels.emplace_back(UiFactory::Label(level, "", 120));
    GameObject& caption = UiFactory::Node("Title", root, {0.5f, 0.66f}, {980, 200});
    UiFactory::LocalizedLabel(caption, "BONUS_LEVEL", 130, Palette::Gold);
    GameObject& coins = UiFactory::Node("Coins", root, {0.5f, 0.55f}, {420, 130});
    // i - 1 runs through -1, 0 and 1, which puts the coins at -140, 0 and 140. At 120 wide they
    // stand 20 apart.
    for (int i = 0; i < 3; ++i)
        UiFactory::Coin(coins.GetTransform(), {0.5f, 0.5f}, 120, {static_cast<float>(i - 1) * 140, 0});

    Engine::Button& play =
        UiFactory::RoundButton("BonusPlay", root, {0.5f, 0.42f}, {660, 190}, {0, 0}, Palette::Go, "PLAY", 88);
    UiFactory::AdMark(play.GetTransform());
    auto& rv = play.GetGameObject().AddComponent<RVButton>();
    rv.button = play;
    // The radius is half the button's height of 190, to match the round ends.
    rv.cover = Cover(play, 95);
    title.bonusLevelPlayButton = rv;
    // Same anchor and size as the advert button, so the play button does not move whichever one
    // TopUI shows. This one has no advert mark, RVButton or cover.
    title.bonusLevelFreePlayButton = UiFactory::RoundButton("BonusFreePlay", root, {0.5f, 0.42f}, {660, 190},
                                                            {0, 0}, Palette::Go, "FREE_PLAY", 80);

    // A quiet way out: text on a clear patch that takes the touch.
    GameObject& noThanks = UiFactory::Node("NoThanks", root, {0.5f, 0.3f}, {520, 120});
    // Alpha 0 hides the patch, but it still catches touches, so the whole 520 by 120 area answers
    // and not just the letters.
    UiFactory::Panel(noThanks, {0, 0, 0, 0}, 0, /*catchesTouches=*/true);
    UiFactory::LocalizedLabel(UiFactory::Fill("Caption", noThanks.GetTransform()), "NO_THANKS", 60,
                              {0.92f, 0.9f, 0.86f, 1});
    // The button goes on the node that carries the patch, so hiding the button's object hides the
    // caption too.
    title.bonusLevelNoThanksButton = noThanks.AddComponent<Engine::Button>();
}

}  // namespace

// Builds the whole title under the canvas and returns it hidden; the caller has to show it. The
// order of creation matters, as later children lie over earlier ones.
TopUI& BuildTopUI(Transform& canvas) {
    GameObject& screen = UiFactory::Fill("Title", canvas);
    auto& title = screen.AddComponent<TopUI>();
    Transform& root = screen.GetTransform();
    // The whole screen catches the first touch; the title's widgets lie over it.
    GameObject& touch = UiFactory::Fill("Background", root);
    // Fully transparent but still taking touches. TopUI keeps this graphic in order to switch it
    // off while the bonus offer is up.
    title.background = UiFactory::Panel(touch, {0, 0, 0, 0}, 0, /*catchesTouches=*/true);
    GameObject& normal = UiFactory::Fill("Normal", root);
    BuildNormalTitle(title, normal.GetTransform());
    title.normalLevelRoot = normal;
    GameObject& bonus = UiFactory::Fill("Bonus", root);
    BuildBonusOffer(title, bonus.GetTransform());
    // Starts on the normal title, so the two never overlap; SetBonusLevelTop makes the real choice
    // when TopUI starts.
    bonus.SetActive(false);
    title.bonusLevelRoot = bonus;
    // Attached to the screen itself and not to either title, so swapping them leaves it alone.
    // Built last, it lies over both.
    BuildReminderToast(root);
    // Hidden only after every handle is set, so the title is complete by the time it is first
    // shown.
    screen.SetActive(false);
    return title;
}

}  // namespace Zumbra::UI
