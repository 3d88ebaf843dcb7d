// SkinSelectLayout: where everything of the wardrobe sits, in canvas units of the 1080 x 1920
// reference: the preview in the upper third (the world shows through the canvas there), the pages
// of skin buttons below it.
#include "ui/skins/SkinSelectLayout.h"

#include <string>

#include "core/SkinCatalogue.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "skin/SkinConditionManager.h"
#include "ui/GameClearUILayout.h"
#include "ui/Pager.h"
#include "ui/SafeAreaFitter.h"
#include "ui/UiFactory.h"
#include "ui/loading/LoadingSpinner.h"
#include "ui/CommandTargets.h"

namespace Zumbra::UI {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;

namespace {

constexpr Vector2 PageSize{1020, 960};  // the scroll view's rect: one page
// The marker behind a tile is 24 units larger each way, 324 x 314, which leaves a rim of 12 units
// on each side.
constexpr Vector2 TileSize{300, 290};
constexpr Engine::Color CoverColor{0.1f, 0.1f, 0.14f, 0.62f};  // over what cannot be had now
constexpr Engine::Color TileColor{0.93f, 0.9f, 0.98f, 1};
constexpr Engine::Color TagColor{0.08f, 0.05f, 0.12f, 0.85f};
constexpr float PreviewYaw = 250;  // the stand's turn at rest; the swing goes to 360 and back

// A sheet of `color` over the whole parent, hidden.
GameObject& Cover(const char* name, Transform& parent, const Engine::Color& color, float radius) {
    // Made inactive because the button components decide when a cover shows: SkinSelectButton in
    // ToState, BonusRVButton in SetReady.
    GameObject& cover = UiFactory::Fill(name, parent);
    UiFactory::Panel(cover, color, radius);
    cover.SetActive(false);
    return cover;
}

// The gold "AD" tag.
void AdTag(Transform& parent, const Vector2& anchor, const Vector2& size, const Vector2& offset) {
    GameObject& tag = UiFactory::Node("AdTag", parent, anchor, size, offset);
    UiFactory::Panel(tag, Palette::Gold, 24);
    UiFactory::LocalizedLabel(UiFactory::Fill("Text", tag.GetTransform()), "AD", 40, Palette::Outline).outlineWidth = 0;
}

// The turning dots of a spinner, hidden.
GameObject& Spinner(Transform& parent, const Vector2& anchor, float size) {
    GameObject& icon = UiFactory::Node("Loading", parent, anchor, {size, size});
    auto& spinner = icon.AddComponent<Loading::LoadingSpinner>();
    // Radius and dots scale with the size: 60 gives a radius of 22.8 and dots 12 wide, 90 gives
    // 34.2 and 18. A corner radius of half the dot's width makes each dot round.
    spinner.radius = size * 0.38f;
    spinner.spacing = -32;  // the turn runs towards positive angles; the dots trail it
    for (int i = 0; i < 6; ++i) {
        GameObject& dot = UiFactory::Node("Dot", icon.GetTransform(), {0.5f, 0.5f}, {size * 0.2f, size * 0.2f});
        spinner.dots.emplace_back(UiFactory::Panel(dot, Palette::White, size * 0.1f));
    }
    spinner.Place();
    // Hidden until the owning button shows it. That button also turns the icon's transform, which
    // carries the dots round with it.
    icon.SetActive(false);
    return icon;
}

// Builds one tile and its marker at a slot of the page and wires them into a SkinSelectButton. The
// slot counts within the page and fixes the place; the skin fixes the name, the icon and the state
// shown later.
SkinSelectButton& BuildSkinButton(Transform& page, Skin::ENUM_SKIN skin, int slot) {
    // Slots fill a row from left to right before the next row begins: with three columns, slot 4
    // is column 1 of row 1.
    const int column = slot % SkinSelectNames::Columns, row = slot / SkinSelectNames::Columns;
    const Vector2 cell{PageSize.x / SkinSelectNames::Columns, PageSize.y / SkinSelectNames::Rows};
    // Points to the middle of the cell, measured from the page's top left corner, so y is negative
    // going down. With three columns a cell is 1020 / 3 = 340 wide and column 1 has its middle at
    // 340 * 1.5 = 510.
    const Vector2 offset{cell.x * (static_cast<float>(column) + 0.5f), -cell.y * (static_cast<float>(row) + 0.5f)};
    const std::string name = "Skin" + Skin::SkinConditionManager::ConvertNameBySkin(skin);

    // The worn skin's marker: a green rim behind the tile.
    GameObject& marker = UiFactory::Node(name + "Selected", page, {0, 1}, TileSize + Vector2(24, 24), offset);
    // The offset names the middle of the cell, so the pivot must be the middle too. Marker and
    // tile use the same anchor, offset and pivot, which keeps the rim even on all sides.
    marker.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    UiFactory::Panel(marker, Palette::Go, 52);
    // The marker is a sibling of the tile and not its child, and is made before it, so that it is
    // drawn behind the tile.
    marker.SetActive(false);

    Engine::Button& button = UiFactory::RaisedButton(name, page, {0, 1}, TileSize, offset, TileColor, 40);
    button.GetGameObject().GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    Transform& face = button.GetTransform();
    // The name has to be DIR_ICON and the parent has to be the button's own object, because
    // SkinSelectButton::OnCreate looks the child up there to set its sprite. It is in place before
    // the component is added below.
    GameObject& icon = UiFactory::Node(SkinSelectButton::DIR_ICON, face, {0.5f, 0.58f}, {210, 210});
    UiFactory::Panel(icon, Palette::White).preserveAspect = true;

    // The dimmed covers lie over the icon and under the tag, so the tag stays readable.
    GameObject& unableBase = Cover("UnableBase", face, CoverColor, 40);
    GameObject& unableBuyable = Cover("UnableBuyable", face, CoverColor, 40);
    GameObject& unableLock = Cover("UnableLock", face, CoverColor, 40);
    GameObject& unableRv = Cover("UnableRv", face, CoverColor, 40);
    GameObject& tag = UiFactory::Node("TagBase", face, {0.5f, 0}, {250, 72}, {0, 14});
    UiFactory::Panel(tag, TagColor, 36);
    tag.SetActive(false);
    // Buyable, Lock and Rv are children of the tag, so they can be seen only while TagBase is
    // active. That is why ToState shows TagBase together with each of them.
    Transform& tagRect = tag.GetTransform();

    GameObject& buyable = UiFactory::Fill("Buyable", tagRect);
    UiFactory::Coin(buyable.GetTransform(), {0, 0.5f}, 56, {10, 0});
    // Left empty here; CheckState writes the price when the skin is one that is bought with coins.
    Engine::Text& price =
        UiFactory::Label(UiFactory::Node("Price", buyable.GetTransform(), {1, 0.5f}, {170, 64}, {-14, 0}), "", 46,
                         Palette::Gold);
    price.alignment = Engine::TextAnchor::MiddleRight;
    buyable.SetActive(false);

    GameObject& lock = UiFactory::Fill("Lock", tagRect);
    Engine::Text& lockText = UiFactory::LocalizedLabel(lock, "SKIN_GAUGE_LOCK", 34);
    // The translated text varies in length, so it may shrink from 34 down to 20 to fit the tag.
    lockText.bestFit = true;
    lockText.minFontSize = 20;
    lockText.maxFontSize = 34;
    lock.SetActive(false);

    GameObject& rv = UiFactory::Fill("Rv", tagRect);
    AdTag(rv.GetTransform(), {0.5f, 0.5f}, {130, 60}, {0, 0});
    // A child of Rv, so the spinner also disappears when Rv is hidden.
    GameObject& loading = Spinner(rv.GetTransform(), {1, 0.5f}, 60);
    loading.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-34, 0});
    rv.SetActive(false);

    // The skin goes in through the constructor, because OnCreate needs it for the icon. The
    // handles follow as plain assignments, and no state is chosen here: that takes a call to
    // CheckState.
    auto& ui = button.GetGameObject().AddComponent<SkinSelectButton>(skin);
    ui.m_Selected = marker;
    ui.m_UnableBase = unableBase;
    ui.m_TagBase = tag;
    ui.m_Buyable = buyable;
    ui.m_UnableBuyable = unableBuyable;
    ui.m_TextBlood = price;
    ui.m_Lock = lock;
    ui.m_UnableLock = unableLock;
    ui.m_TextLock = lockText;
    ui.m_Rv = rv;
    ui.m_UnableRv = unableRv;
    ui.m_Loading = loading;
    return ui;
}

// The pages of skin buttons, their dots and arrows, in list order of the catalogue.
std::vector<Engine::Handle<SkinSelectButton>> BuildPages(Transform& parent) {
    GameObject& viewObject = UiFactory::Node(SkinSelectNames::Pages, parent, {0.5f, 0}, PageSize, {0, 170});
    UiFactory::Panel(viewObject, {0, 0, 0, 0.01f}, 0, /*catchesTouches=*/true);  // the finger drags anywhere
    // The content is as wide as all the pages together, so the mask is needed to cut off the pages
    // beside the current one.
    viewObject.AddComponent<Engine::RectMask>();
    auto& view = viewObject.AddComponent<PageScrollRect>();
    // Without inertia the content doesn't coast on after a drag.
    view.inertia = false;

    constexpr int perPage = SkinSelectNames::Columns * SkinSelectNames::Rows;
    // Division rounded up, so a partly filled last page still counts: with nine slots per page, 9
    // skins need (9 + 8) / 9 = 1 page and 10 skins need 18 / 9 = 2.
    constexpr int pageCount = (Skin::SKIN_COUNT + perPage - 1) / perPage;
    GameObject& contentObject = GameObject::Create("Content", &viewObject.GetTransform());
    auto& content = contentObject.AddComponent<Engine::RectTransform>();
    // Tied to the left edge of the view and stretched to its height, with the pivot on the left.
    // Position 0 therefore shows the first page, and -1020 the second.
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({PageSize.x * pageCount, 0});
    content.SetAnchoredPosition({0, 0});
    view.SetContent(&content);

    std::vector<Engine::Handle<SkinSelectButton>> buttons;
    for (int p = 0; p < pageCount; ++p) {
        GameObject& page = UiFactory::Node("Page", contentObject.GetTransform(), {0, 0.5f}, PageSize,
                                           {PageSize.x * (static_cast<float>(p) + 0.5f), 0});
        // The position is set again after the pivot, so the page's middle lies at the computed
        // point: x = 510 for page 0 and 1530 for page 1. Pages then touch without a gap.
        page.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        page.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({PageSize.x * (static_cast<float>(p) + 0.5f), 0});
        for (int slot = 0; slot < perPage; ++slot) {
            const int index = p * perPage + slot;
            // Ends the last page early when the skins run out, leaving its remaining slots empty.
            if (index >= Skin::SKIN_COUNT) break;
            // The cast needs the skins to be numbered from 0 to SKIN_COUNT - 1 without gaps. The
            // list returned has the same order, so a button's index in it equals its skin's
            // number.
            buttons.emplace_back(BuildSkinButton(page.GetTransform(), static_cast<Skin::ENUM_SKIN>(index), slot));
        }
    }

    GameObject& indicatorObject = UiFactory::Node("PageIndicator", parent, {0.5f, 0}, {900, 110}, {0, 24});
    auto& indicator = indicatorObject.AddComponent<PageIndicator>();
    // Builds either arrow from its anchor: 0 is the left end and moves 60 units inwards to the
    // right, 1 is the right end and moves 60 to the left. The disc takes the touches and is what
    // the indicator refers to; the glyph is a label on top of it.
    auto arrow = [&indicatorObject](const char* name, float anchorX, const char* glyph) -> Engine::Graphic& {
        GameObject& o = UiFactory::Node(name, indicatorObject.GetTransform(), {anchorX, 0.5f}, {110, 110},
                                        {anchorX < 0.5f ? 60.0f : -60.0f, 0});
        Engine::Image& disc = UiFactory::Panel(o, {1, 1, 1, 0.2f}, 55, /*catchesTouches=*/true);
        UiFactory::Label(UiFactory::Fill("Glyph", o.GetTransform()), glyph, 64);
        return disc;
    };
    indicator.leftArrow = &arrow("Left", 0, "\u25C0");
    indicator.rightArrow = &arrow("Right", 1, "\u25B6");
    GameObject& row = UiFactory::Node("Dots", indicatorObject.GetTransform(), {0.5f, 0.5f}, {400, 44});
    // A corner radius of 18 on a 36 unit square makes the dot a circle.
    indicator.dotTemplate = &UiFactory::Panel(UiFactory::Node("Dot", row.GetTransform(), {0.5f, 0.5f}, {36, 36}),
                                              Palette::White, 18);
    indicator.currentDotColor = Palette::Gold;
    indicator.otherDotColor = {1, 1, 1, 0.45f};
    indicator.dotSpacing = 64;
    // Added last, when the view has its content and the indicator its arrows and dot, so the Pager
    // is handed two finished parts.
    viewObject.AddComponent<Pager>(PagerSettings{&view, &indicator});
    return buttons;
}

// The counter has to exist already, because the coin effect built here is given it as its target.
BonusRVButton& BuildBonus(Transform& parent, CoinCounterUI& counter) {
    Engine::Button& button =
        UiFactory::RaisedButton(SkinSelectNames::Bonus, parent, {1, 0}, {320, 150}, {-50, 1230}, Palette::Go, 75);
    Transform& face = button.GetTransform();
    UiFactory::Coin(face, {0, 0.5f}, 80, {24, 0});
    Engine::Text& amount =
        UiFactory::Label(UiFactory::Node("Bonus", face, {1, 0.5f}, {180, 100}, {-22, 0}), "", 64);
    amount.alignment = Engine::TextAnchor::MiddleRight;
    // The advert tag sits on the corner, clear of the amount.
    AdTag(face, {1, 1}, {120, 66}, {22, 34});
    // The spinner sits inside the cover, so it is visible only while the cover is.
    // BonusRVButton::SetReady switches both the same way.
    GameObject& unable = Cover("Unable", face, CoverColor, 75);
    GameObject& loading = Spinner(unable.GetTransform(), {0.5f, 0.5f}, 90);

    GameObject& burst = UiFactory::Node("CoinBurst", face, {0.5f, 0.5f}, {10, 10});
    auto& effect = burst.AddComponent<CoinGetEffect>();
    GameObject& coin = UiFactory::Coin(burst.GetTransform(), {0.5f, 0.5f}, 90);
    // This coin is the pattern handed to the effect as coinPrefab, so it is hidden and doesn't lie
    // on the button itself.
    coin.SetActive(false);
    effect.coinPrefab = coin;
    effect.coinCounter = counter;

    // The handles are filled after the component is added. That works because BonusRVButton uses
    // them from Start on and has no OnCreate that would find them empty.
    auto& bonus = button.GetGameObject().AddComponent<BonusRVButton>();
    bonus.m_EffectCoin = effect;
    bonus.m_TextBonus = amount;
    bonus.m_ObjUnable = unable;
    bonus.m_TransformLoading = loading;
    return bonus;
}

// The world: the stand, a camera that sees it over the grid, and a night-blue sky as backdrop.
Skin::PlayerSkinManager& BuildPreview() {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.fieldOfView = 40;
    camera.nearClip = 0.1f;
    camera.farClip = 50;
    // From here the camera looks about 16 degrees down (1.23 over 4.2), while the origin, where
    // the stand is, lies about 5 degrees down. The model therefore appears above the middle of the
    // picture, clear of the grid. Raising the target point would move it down behind the buttons.
    eye.GetTransform().SetPosition({0, 0.4f, 4.2f});
    eye.GetTransform().LookAt({0, -0.83f, 0});

    Engine::RenderSettings& light = Engine::RenderSettings::Active();
    // Resets the active settings to their defaults first, so nothing set by an earlier scene
    // remains in the fields not assigned below.
    light = {};
    light.ambientMode = Engine::AmbientMode::Trilight;
    light.ambientSkyColor = {0.36f, 0.42f, 0.78f, 1};
    light.ambientEquatorColor = {0.55f, 0.36f, 0.58f, 1};
    light.ambientGroundColor = {0.28f, 0.24f, 0.30f, 1};

    GameObject& stand = GameObject::Create(SkinSelectNames::Preview);
    // PlayerSkinManager places its models under this transform, so they take on this turn, and
    // turning the stand turns whichever model is shown.
    stand.GetTransform().SetLocalEulerAngles({0, PreviewYaw, 0});
    return stand.AddComponent<Skin::PlayerSkinManager>();
}

}  // namespace

// Builds the world first and the canvas after it, then hands the finished parts to the conductor.
// The order of the canvas children matters: later ones are drawn over earlier ones, so the sheet
// comes before the buttons and labels that lie on it.
SkinSelectSceneConductor& BuildSkinSelectScene(Engine::Scene&) {
    Skin::PlayerSkinManager& preview = BuildPreview();

    Engine::Canvas& canvas = UiFactory::MakeCanvas(SkinSelectNames::Canvas, 10);
    // The controls hang under this one node, so fitting its rect to the safe area moves them all
    // together.
    GameObject& safe = UiFactory::Fill("SafeArea", canvas.GetTransform());
    canvas.GetGameObject().AddComponent<SafeAreaFitter>(
        SafeAreaFitterSettings{safe.GetComponent<Engine::RectTransform>()});
    Transform& root = safe.GetTransform();

    // The lower part: a sheet under the grid, so the buttons read over the sky.
    GameObject& sheet = UiFactory::Node("Sheet", root, {0.5f, 0}, {1080, 1190}, {0, 0});
    UiFactory::Panel(sheet, {0.06f, 0.04f, 0.12f, 0.78f}, 0);
    // Replaces the fixed width of 1080: with anchors at both sides and a width delta of 0 the
    // sheet is as wide as its parent, whatever the screen's shape, and keeps its height of 1190.
    sheet.GetComponent<Engine::RectTransform>()->SetAnchors({0, 0}, {1, 0});
    sheet.GetComponent<Engine::RectTransform>()->SetSizeDelta({0, 1190});

    Engine::Button& back = UiFactory::RoundButton(SkinSelectNames::Back, root, {0, 1}, {250, 110}, {36, -40},
                                                  Palette::Calm, "BACK", 52);
    GameObject& title = UiFactory::Node("Title", root, {0.5f, 1}, {400, 110}, {-10, -40});
    UiFactory::LocalizedLabel(title, "SKINS", 90);

    CoinCounterUI& counter = BuildCoinCounter(root);
    counter.GetGameObject().SetActive(true);

    auto& conductor = GameObject::Create("SkinSelectSceneConductor").AddComponent<SkinSelectSceneConductor>();
    // Gives the conductor the buttons in skin order; they are still in their initial STATE_LOCK at
    // this point.
    conductor.m_ListButton = BuildPages(root);
    conductor.m_BonusRV = BuildBonus(root, counter);
    counter.GetTransform().SetAsLastSibling();  // the coins fly over everything to it
    back.GetGameObject().AddComponent<BackButton>();
    conductor.m_Back = back;
    // Handles, not ownership: the stand and the buttons belong to their own objects, and the
    // conductor just refers to them.
    conductor.m_MgrPlayerUnit = preview;
    return conductor;
}

}  // namespace Zumbra::UI
