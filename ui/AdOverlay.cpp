// AdOverlay: following the desktop advert, and the sheet it is drawn on.
#include "ui/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Globals.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "kit/RewardedAds.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

using Engine::GameObject;
using Engine::Transform;
using Vantrel::TovikKit::DesktopRewardedAdService;

namespace {

// A frame and a bit: the overlay sees the advert one frame after the service shows it.
constexpr double EndTolerance = 0.05;

// The overlay of the current run; empty once its objects are gone.
struct Installed {
    Engine::Handle<AdOverlay> overlay;
};
Engine::Handle<AdOverlay>& Current() { return Engine::Globals::Of<Installed>().overlay; }

// The advert's picture: a bright card with a pile of coins, as a game advert might show.
void BuildPicture(Transform& advert) {
    GameObject& card = UiFactory::Node("Picture", advert, {0.5f, 0.5f}, {900, 1040}, {0, -20});
    Engine::Image& face = UiFactory::Panel(card, Palette::White, 60);
    face.useGradient = true;
    face.gradientTop = {0.7f, 0.95f, 1, 1};
    face.gradientBottom = {1, 0.6f, 0.75f, 1};
    Transform& t = card.GetTransform();
    const float pile[][3] = {
        {-150, -60, 220}, {150, -60, 220}, {0, 90, 260}, {-60, -230, 180}, {170, -240, 160}};
    for (const auto& coin : pile)
        UiFactory::Coin(t, {0.5f, 0.5f}, coin[2], {coin[0], coin[1]});
    UiFactory::Label(UiFactory::Node("Brand", t, {0.5f, 0.86f}, {800, 160}), "SWARM", 150, Palette::Gold);
}

}  // namespace

AdOverlay& AdOverlay::Install() {
    if (AdOverlay* overlay = Current().Get()) return *overlay;
    Engine::Canvas& canvas = UiFactory::MakeCanvas("AdOverlayCanvas", SortOrder);
    Engine::DontDestroyOnLoad(canvas.GetGameObject());
    auto& overlay = canvas.GetGameObject().AddComponent<AdOverlay>();
    Current() = overlay;

    GameObject& sheet = UiFactory::Fill("Sheet", canvas.GetTransform());
    overlay.sheet = sheet;

    // The advert's backdrop takes every touch while it plays, so nothing reaches the game under it;
    // the finish card after it is drawn over the game, so the reward can be seen arriving.
    GameObject& advert = UiFactory::Fill("Advert", sheet.GetTransform());
    UiFactory::Panel(advert, {0.02f, 0.02f, 0.04f, 0.94f}, 0, /*catchesTouches=*/true);
    overlay.advert = advert;
    Transform& a = advert.GetTransform();
    BuildPicture(a);
    Engine::Text& tag = UiFactory::LocalizedLabel(UiFactory::Node("Tag", a, {0, 1}, {460, 80}, {40, -60}),
                                                  "ADVERTISEMENT", 44, {0.75f, 0.75f, 0.8f, 1});
    tag.alignment = Engine::TextAnchor::MiddleLeft;
    tag.outlineWidth = 0;

    // The countdown: "Reward in" and the seconds in a gold disc.
    GameObject& countdown = UiFactory::Node("Countdown", a, {0.5f, 1}, {520, 120}, {0, -170});
    UiFactory::Panel(countdown, Palette::Shade, 60);
    Engine::Text& rewardIn = UiFactory::LocalizedLabel(
        UiFactory::Node("RewardIn", countdown.GetTransform(), {0, 0.5f}, {360, 100}, {30, 0}), "REWARD_IN",
        52);
    rewardIn.alignment = Engine::TextAnchor::MiddleLeft;
    rewardIn.bestFit = true;
    rewardIn.minFontSize = 28;
    rewardIn.maxFontSize = 52;
    GameObject& disc = UiFactory::Node("Seconds", countdown.GetTransform(), {1, 0.5f}, {100, 100}, {-10, 0});
    UiFactory::Panel(disc, Palette::Gold, 50);
    overlay.countdownLabel =
        UiFactory::Label(UiFactory::Fill("Number", disc.GetTransform()), "", 64, Palette::Outline);
    overlay.countdownLabel->outlineWidth = 0;

    Engine::Button& close =
        UiFactory::RaisedButton("Close", a, {1, 1}, {120, 120}, {-40, -40}, {0.45f, 0.45f, 0.5f, 1}, 60);
    UiFactory::Label(UiFactory::Fill("Mark", close.GetTransform()), "X", 64);
    overlay.closeButton = close;

    // The bar along the bottom: how much of the advert has played.
    GameObject& bar = UiFactory::Node("Progress", a, {0.5f, 0}, {900, 36}, {0, 120});
    UiFactory::Panel(bar, {1, 1, 1, 0.18f}, 18);
    Engine::Image& fill = UiFactory::Panel(UiFactory::Fill("Fill", bar.GetTransform()), Palette::Gold, 18);
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    overlay.progressFill = fill;

    auto card = [&sheet](const char* name, const char* key, const Engine::Color& color) {
        // Low on the screen, clear of the level-clear dial and the coins flying up to the counter.
        GameObject& o = UiFactory::Node(name, sheet.GetTransform(), {0.5f, 0.06f}, {900, 200});
        UiFactory::Panel(o, {0.1f, 0.08f, 0.18f, 1}, 60);
        Engine::Text& text =
            UiFactory::LocalizedLabel(UiFactory::Fill("Text", o.GetTransform()), key, 80, color);
        text.bestFit = true;
        text.minFontSize = 36;
        text.maxFontSize = 80;
        o.SetActive(false);
        return Engine::Handle<GameObject>(o);
    };
    overlay.earned = card("Earned", "REWARD_EARNED", Palette::Gold);
    overlay.noReward = card("NoReward", "NO_REWARD", Palette::White);
    sheet.SetActive(false);
    return overlay;
}

bool AdOverlay::IsShowing() const {
    const GameObject* s = sheet.Get();
    return s && s->ActiveSelf();
}

void AdOverlay::Start() {
    if (Engine::Button* close = closeButton.Get())
        close->OnClickAsObservable().Subscribe([this] { Close(); }).AddTo(Disposables());
}

void AdOverlay::Close() {
    DesktopRewardedAdService* ads = Vantrel::TovikKit::RewardedAds::Desktop();
    if (!ads || ads->GetState() != DesktopRewardedAdService::State::Playing) return;
    _closedByButton = true;
    ads->CloseEarly();  // the service reports hidden, without the reward, right now
}

void AdOverlay::Update() {
    const DesktopRewardedAdService* ads = Vantrel::TovikKit::RewardedAds::Desktop();
    const bool playing = ads && ads->GetState() == DesktopRewardedAdService::State::Playing;
    const double now = Engine::Time::Realtime();
    auto set = [](const Engine::Handle<GameObject>& o, bool on) {
        if (GameObject* g = o.Get()) g->SetActive(on);
    };
    if (playing && !_playing) {
        _shownAt = now;
        _length = ads->AdvertSeconds();
        _closedByButton = false;
        set(sheet, true);
        set(advert, true);
        set(earned, false);
        set(noReward, false);
    } else if (!playing && _playing) {
        // Over: the service grants the reward exactly when the advert has run to its end.
        const bool rewarded = !_closedByButton && now - _shownAt + EndTolerance >= _length;
        set(advert, false);
        set(rewarded ? earned : noReward, true);
        _finishUntil = now + FinishSeconds;
    } else if (!playing && IsShowing() && now >= _finishUntil) {
        set(sheet, false);
    }
    _playing = playing;
    if (!playing) return;
    const double left = std::max(0.0, _length - (now - _shownAt));
    if (Engine::Text* label = countdownLabel.Get())
        label->SetText(std::to_string(static_cast<int>(std::ceil(left - 1e-6))));
    if (Engine::Image* fill = progressFill.Get())
        fill->SetFillAmount(_length > 0 ? static_cast<float>(1 - left / _length) : 1.0f);
}

}  // namespace Zumbra::UI
