// SettingDialog: its layout, the vibration switch, privacy and the links.
#include "ui/SettingDialog.h"

#include <string>

#include "core/SaveData.h"
#include "core/SceneObjectExtensions.h"
#include "engine/ui/PointerEventTrigger.h"
#include "kit/ConsentDialog.h"
#include "services/ActiveOnlyHapticSupported.h"
#include "services/HapticManager.h"
#include "services/Links.h"
#include "services/UrlOpener.h"
#include "ui/UiFactory.h"
#include "ui/CommandTargets.h"

namespace Zumbra::UI {

using Engine::Transform;

namespace {

// One of the publisher's pages: a round button with the site's mark.
Engine::Button& LinkButton(const char* name, Transform& parent, float x, const char* mark, const Engine::Color& color) {
    Engine::Button& button = UiFactory::RaisedButton(name, parent, {0.5f, 0}, {130, 130}, {x, 80}, color, 65);
    Engine::Text& label = UiFactory::Label(UiFactory::Fill("Mark", button.GetTransform()), mark, 52);
    label.bestFit = true;
    label.minFontSize = 24;
    label.maxFontSize = 52;
    return button;
}

// A caption at the left of a row of the window.
void RowCaption(Transform& window, const char* name, float y, const char* key) {
    Engine::Text& caption =
        UiFactory::LocalizedLabel(UiFactory::Node(name, window, {0, 1}, {470, 130}, {60, y}), key, 58);
    caption.alignment = Engine::TextAnchor::MiddleLeft;
    caption.bestFit = true;
    caption.minFontSize = 30;
    caption.maxFontSize = 58;
}

}  // namespace

SettingDialog& SettingDialog::Build(Transform& parent) {
    Frame frame = BuildFrame(Name, parent, {940, 900}, "SETTINGS");
    auto& dialog = frame.root.AddComponent<SettingDialog>();
    dialog.background = frame.backdrop;
    Transform& w = frame.window;

    Engine::Button& close = UiFactory::RaisedButton("Close", w, {1, 1}, {110, 110}, {-20, -20}, Palette::Blood, 55);
    UiFactory::Label(UiFactory::Fill("Cross", close.GetTransform()), "\u2715", 60);
    close.GetGameObject().AddComponent<DefaultButton>();
    close.GetGameObject().AddComponent<BackButton>();
    dialog.closeButton = close;

    // Vibration: a switch that reads ON, with a dark "OFF" cover over it while haptics are off.
    RowCaption(w, "VibrationCaption", -190, "VIBRATION");
    Engine::Button& haptic = UiFactory::RaisedButton("Haptic", w, {1, 1}, {300, 120}, {-60, -195}, Palette::Go, 60);
    UiFactory::LocalizedLabel(UiFactory::Fill("On", haptic.GetTransform()), "ON", 56);
    Engine::GameObject& off = UiFactory::Fill("OffIcon", haptic.GetTransform());
    UiFactory::Panel(UiFactory::Node("Lip", off.GetTransform(), {0.5f, 0.5f}, {300, 120}, {0, -12}),
                     {0.22f, 0.22f, 0.26f, 1}, 60);
    UiFactory::Panel(UiFactory::Fill("Face", off.GetTransform()), {0.38f, 0.38f, 0.43f, 1}, 60);
    UiFactory::LocalizedLabel(UiFactory::Fill("Off", off.GetTransform()), "OFF", 56, {0.85f, 0.85f, 0.9f, 1});
    haptic.GetGameObject().AddComponent<Zumbra::ActiveOnlyHapticSupported>();  // no switch where nothing vibrates
    dialog.hapticButton = haptic;
    dialog.hapticOffIcon = off;

    RowCaption(w, "PrivacyCaption", -370, "PRIVACY");
    Engine::Button& privacy = UiFactory::RaisedButton("Privacy", w, {1, 1}, {300, 120}, {-60, -375}, Palette::Calm, 60);
    Engine::Text& open = UiFactory::LocalizedLabel(UiFactory::Fill("Caption", privacy.GetTransform()), "OPEN", 56);
    open.bestFit = true;
    open.minFontSize = 28;
    open.maxFontSize = 56;
    dialog.privacyButton = privacy;

    Engine::Text& follow = UiFactory::LocalizedLabel(
        UiFactory::Node("FollowUs", w, {0.5f, 0}, {820, 100}, {0, 240}), "FOLLOW_US", 52, {0.8f, 0.85f, 1, 1});
    follow.bestFit = true;
    follow.minFontSize = 28;
    follow.maxFontSize = 52;
    dialog.twitterButton = LinkButton("Twitter", w, -320, "X", {0.1f, 0.1f, 0.12f, 1});
    dialog.instagramButton = LinkButton("Instagram", w, -160, "IG", {0.80f, 0.25f, 0.55f, 1});
    dialog.facebookButton = LinkButton("Facebook", w, 0, "f", {0.23f, 0.35f, 0.65f, 1});
    dialog.youtubeButton = LinkButton("YouTube", w, 160, "\u25B6", {0.85f, 0.1f, 0.1f, 1});
    dialog.tovikWebsiteButton = LinkButton("Website", w, 320, "www", Palette::Calm);
    return dialog;
}

void SettingDialog::OnEnable() { ShowHapticState(); }

void SettingDialog::Start() {
    auto& bag = Disposables();
    ShowHapticState();
    if (Engine::Button* b = closeButton.Get()) b->OnClickAsObservable().Subscribe([this] { Close(); }).AddTo(bag);
    if (Engine::Image* back = background.Get()) {
        auto& trigger = SceneObjectExtensions::GetOrAddComponent<Engine::PointerEventTrigger>(back->GetGameObject());
        trigger.OnPointerClickAsObservable().Subscribe([this](const Engine::PointerEventData&) { Close(); }).AddTo(bag);
    }
    if (Engine::Button* b = hapticButton.Get())
        b->OnClickAsObservable().Subscribe([this] { ToggleHaptics(); }).AddTo(bag);
    if (Engine::Button* b = privacyButton.Get())
        b->OnClickAsObservable().Subscribe([] { Vantrel::TovikKit::ConsentDialog::Open(); }).AddTo(bag);
    const Links::Values& links = Links::Instance();
    const std::pair<Engine::Button*, const std::string*> pages[] = {
        {twitterButton.Get(), &links.twitter},     {instagramButton.Get(), &links.instagram},
        {facebookButton.Get(), &links.facebook},   {youtubeButton.Get(), &links.youtube},
        {tovikWebsiteButton.Get(), &links.website}};
    for (const auto& [button, url] : pages)
        if (button) button->OnClickAsObservable().Subscribe([url = url] { UrlOpener::Open(*url); }).AddTo(bag);
}

void SettingDialog::Close() {
    HapticManager::ImpactMedium();
    Hide();
}

void SettingDialog::ToggleHaptics() {
    const bool on = !SaveData::HapticEnabled();
    SaveData::SetHapticEnabled(on);
    (void)SaveData::Flush();
    ShowHapticState();
    if (on) HapticManager::ImpactMedium();
}

void SettingDialog::ShowHapticState() {
    if (Engine::GameObject* off = hapticOffIcon.Get()) off->SetActive(!SaveData::HapticEnabled());
}

}  // namespace Zumbra::UI
