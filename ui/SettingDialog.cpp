// SettingDialog: its layout, the vibration, sound and music switches, the volumes, privacy and the links.
#include "ui/SettingDialog.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/SaveData.h"
#include "core/SceneObjectExtensions.h"
#include "engine/ui/PointerEventTrigger.h"
#include "kit/ConsentDialog.h"
#include "services/ActiveOnlyHapticSupported.h"
#include "services/HapticManager.h"
#include "services/Links.h"
#include "services/SoundManager.h"
#include "services/UrlOpener.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

using Engine::Transform;

namespace {

// One of the publisher's pages: a round button with the site's mark.
Engine::Button& LinkButton(const char* name, Transform& parent, float x, const char* mark, const Engine::Color& color) {
    Engine::Button& button = UiFactory::RaisedButton(name, parent, {0.5f, 0}, {130, 130}, {x, 80}, color, 65);
    // The mark may shrink from 52 to 24, so that "www" fits the same button as "f".
    Engine::Text& label = UiFactory::Label(UiFactory::Fill("Mark", button.GetTransform()), mark, 52);
    label.bestFit = true;
    label.minFontSize = 24;
    label.maxFontSize = 52;
    return button;
}

// A caption at the left of a row of the window.
void RowCaption(Transform& window, const char* name, float y, const char* key, float x = 60, float fontSize = 58) {
    // The width gives back what the indent takes: 470 at x 60, 420 at x 110.
    Engine::Text& caption =
        UiFactory::LocalizedLabel(UiFactory::Node(name, window, {0, 1}, {530 - x, 130}, {x, y}), key, fontSize);
    caption.alignment = Engine::TextAnchor::MiddleLeft;
    caption.bestFit = true;
    caption.minFontSize = 30;
    // The asked size is also the upper limit, so best fit can shrink the caption but not enlarge
    // it.
    caption.maxFontSize = fontSize;
}

// A switch at the right of a row: a button that reads ON, with a dark "OFF" cover over it (the
// cover shows while the setting is off).
std::pair<Engine::Button*, Engine::GameObject*> OnOffSwitch(const char* name, Transform& window, float y) {
    // The caption is 130 high and the switch 120, so 5 lower centres it on the row: a row at -190
    // puts the switch at -195.
    Engine::Button& button = UiFactory::RaisedButton(name, window, {1, 1}, {300, 120}, {-60, y - 5}, Palette::Go, 60);
    UiFactory::LocalizedLabel(UiFactory::Fill("On", button.GetTransform()), "ON", 56);
    // Both panels and the OFF label hang under this one object, so a single SetActive shows or
    // hides the whole cover.
    Engine::GameObject& off = UiFactory::Fill("OffIcon", button.GetTransform());
    // As large as the face but 12 lower, so a darker edge shows beneath it.
    UiFactory::Panel(UiFactory::Node("Lip", off.GetTransform(), {0.5f, 0.5f}, {300, 120}, {0, -12}),
                     {0.22f, 0.22f, 0.26f, 1}, 60);
    UiFactory::Panel(UiFactory::Fill("Face", off.GetTransform()), {0.38f, 0.38f, 0.43f, 1}, 60);
    UiFactory::LocalizedLabel(UiFactory::Fill("Off", off.GetTransform()), "OFF", 56, {0.85f, 0.85f, 0.9f, 1});
    // Both pointers come from references, so Build dereferences them without a test.
    return {&button, &off};
}

// A volume row under a switch: "Volume" indented, and a track with a green fill and a round knob
// that the finger drags, from 0 to SaveData::VolumeMax in whole steps.
Engine::Slider& VolumeRow(const char* name, Transform& window, float y) {
    // "SoundVolume" names its caption "SoundVolumeCaption". The temporary string lives until the
    // call returns, so the pointer holds for that long.
    RowCaption(window, (std::string(name) + "Caption").c_str(), y, "VOLUME", 110, 46);
    // Centred on the caption by half the difference in height, (130 - 44) / 2 = 43: a row at -470
    // puts the track at -513.
    Engine::GameObject& track = UiFactory::Node(name, window, {1, 1}, {420, 44}, {-100, y - 43});
    UiFactory::Panel(track, Palette::Shade, 22, /*catchesTouches=*/true);
    Engine::GameObject& area = UiFactory::Fill("FillArea", track.GetTransform());
    // An inset of 6 on each side leaves the fill 32 high in the 44 high track, so the radius of 16
    // below rounds its ends fully.
    area.GetComponent<Engine::RectTransform>()->StretchToParent(6, 6, 6, 6);
    Engine::GameObject& fill = UiFactory::Fill("Fill", area.GetTransform());
    UiFactory::Panel(fill, Palette::Go, 16);
    // The slider stretches the knob over the track's height: 32 more makes it 76 high, round.
    Engine::GameObject& knob = UiFactory::Node("Handle", track.GetTransform(), {0, 0.5f}, {76, 32});
    UiFactory::Panel(knob, Palette::White, 38, /*catchesTouches=*/true);
    auto& slider = track.AddComponent<Engine::Slider>();
    slider.SetRange(0, static_cast<float>(SaveData::VolumeMax));
    slider.wholeNumbers = true;
    slider.SetFillRect(fill.GetComponent<Engine::RectTransform>());
    slider.SetHandleRect(knob.GetComponent<Engine::RectTransform>());
    return slider;
}

}  // namespace

// A row's caption and switch take the same y, and a volume row sits 120 under its switch: sound at
// -350, its volume at -470. Build only lays out and fills the handles; Start wires them, so a
// control whose handle is not stored here stays dead.
SettingDialog& SettingDialog::Build(Transform& parent) {
    Frame frame = BuildFrame(Name, parent, {940, 1400}, "SETTINGS");
    auto& dialog = frame.root.AddComponent<SettingDialog>();
    // Kept because a click on the backdrop closes the dialog too.
    dialog.background = frame.backdrop;
    Transform& w = frame.window;

    Engine::Button& close = UiFactory::RaisedButton("Close", w, {1, 1}, {110, 110}, {-20, -20}, Palette::Blood, 55);
    UiFactory::Label(UiFactory::Fill("Cross", close.GetTransform()), "\u2715", 60);
    dialog.closeButton = close;

    RowCaption(w, "VibrationCaption", -190, "VIBRATION");
    auto [haptic, hapticOff] = OnOffSwitch("Haptic", w, -190);
    haptic->GetGameObject().AddComponent<Zumbra::ActiveOnlyHapticSupported>();  // no switch where nothing vibrates
    dialog.hapticButton = *haptic;
    dialog.hapticOffIcon = *hapticOff;

    RowCaption(w, "SoundCaption", -350, "SOUND");
    auto [sound, soundOff] = OnOffSwitch("Sound", w, -350);
    dialog.soundButton = *sound;
    dialog.soundOffIcon = *soundOff;
    dialog.soundSlider = VolumeRow("SoundVolume", w, -470);

    RowCaption(w, "MusicCaption", -620, "MUSIC");
    auto [music, musicOff] = OnOffSwitch("Music", w, -620);
    dialog.musicButton = *music;
    dialog.musicOffIcon = *musicOff;
    dialog.musicSlider = VolumeRow("MusicVolume", w, -740);

    RowCaption(w, "PrivacyCaption", -900, "PRIVACY");
    // Placed like the switches above, 5 under its row's -900, to line up with them.
    Engine::Button& privacy = UiFactory::RaisedButton("Privacy", w, {1, 1}, {300, 120}, {-60, -905}, Palette::Calm, 60);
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
    // The five buttons are 130 wide and 160 apart, which leaves 30 between neighbours; x runs
    // evenly from -320 to 320 around the middle.
    dialog.twitterButton = LinkButton("Twitter", w, -320, "X", {0.1f, 0.1f, 0.12f, 1});
    dialog.instagramButton = LinkButton("Instagram", w, -160, "IG", {0.80f, 0.25f, 0.55f, 1});
    dialog.facebookButton = LinkButton("Facebook", w, 0, "f", {0.23f, 0.35f, 0.65f, 1});
    dialog.youtubeButton = LinkButton("YouTube", w, 160, "\u25B6", {0.85f, 0.1f, 0.1f, 1});
    dialog.tovikWebsiteButton = LinkButton("Website", w, 320, "www", Palette::Calm);
    return dialog;
}

// Reads the settings again at each enabling, so the switches and sliders show what is saved now
// and not what they showed last time.
void SettingDialog::OnEnable() {
    ShowHapticState();
    ShowSoundState();
}

void SettingDialog::Start() {
    auto& bag = Disposables();
    // Repeated here because an OnEnable that ran before Build had filled the handles would have
    // skipped every control.
    ShowHapticState();
    ShowSoundState();
    if (Engine::Button* b = closeButton.Get()) b->OnClickAsObservable().Subscribe([this] { Close(); }).AddTo(bag);
    if (Engine::Image* back = background.Get()) {
        // The backdrop is an image, not a button, so it needs a trigger to report clicks; one
        // already there is reused.
        auto& trigger = SceneObjectExtensions::GetOrAddComponent<Engine::PointerEventTrigger>(back->GetGameObject());
        trigger.OnPointerClickAsObservable().Subscribe([this](const Engine::PointerEventData&) { Close(); }).AddTo(bag);
    }
    if (Engine::Button* b = hapticButton.Get())
        b->OnClickAsObservable().Subscribe([this] { ToggleHaptics(); }).AddTo(bag);
    if (Engine::Button* b = soundButton.Get()) b->OnClickAsObservable().Subscribe([this] { ToggleSound(); }).AddTo(bag);
    if (Engine::Button* b = musicButton.Get()) b->OnClickAsObservable().Subscribe([this] { ToggleMusic(); }).AddTo(bag);
    // Pairs each slider with its own setter, so that one handler serves both volumes.
    const std::pair<Engine::Slider*, void (*)(int)> volumes[] = {{soundSlider.Get(), &SaveData::SetSoundVolume},
                                                                 {musicSlider.Get(), &SaveData::SetMusicVolume}};
    for (const auto& [slider, save] : volumes)
        if (slider)
            slider->OnValueChangedAsObservable()
                .Subscribe([this, save = save](float v) {
                    // The slider reports a float; rounding to the nearest keeps a value such as
                    // 6.9999 at 7, where a plain cast would give 6.
                    save(static_cast<int>(std::lround(v)));
                    SoundManager::ApplySettings();
                    // A drag can report many values, so each is applied at once but the disk write
                    // waits for FlushVolumes.
                    _volumesChanged = true;
                })
                .AddTo(bag);
    if (Engine::Button* b = privacyButton.Get())
        b->OnClickAsObservable().Subscribe([] { Vantrel::TovikKit::ConsentDialog::Open(); }).AddTo(bag);
    const Links::Values& links = Links::Instance();
    const std::pair<Engine::Button*, const std::string*> pages[] = {
        {twitterButton.Get(), &links.twitter},     {instagramButton.Get(), &links.instagram},
        {facebookButton.Get(), &links.facebook},   {youtubeButton.Get(), &links.youtube},
        {tovikWebsiteButton.Get(), &links.website}};
    // The handler copies the pointer, not the text, so the Links strings must outlive the
    // subscription; the address is read at the click.
    for (const auto& [button, url] : pages)
        if (button) button->OnClickAsObservable().Subscribe([url = url] { UrlOpener::Open(*url); }).AddTo(bag);
}

// Covers a dialog destroyed without Close. After a Close the mark is already cleared, so nothing
// is written twice.
void SettingDialog::OnDestroy() { FlushVolumes(); }

void SettingDialog::Close() {
    HapticManager::ImpactMedium();
    FlushVolumes();
    Hide();
}

void SettingDialog::FlushVolumes() {
    if (!_volumesChanged) return;
    // Cleared whatever the flush returns, so a failed write is not repeated from here until a
    // volume changes again.
    _volumesChanged = false;
    (void)SaveData::Flush();
}

// The new value is set first, since ShowSoundState reads it back from SaveData. The volume mark is
// left alone, so a volume changed before still gets its flush at closing.
void SettingDialog::ToggleSound() {
    SaveData::SetSoundEnabled(!SaveData::SoundEnabled());
    (void)SaveData::Flush();
    SoundManager::ApplySettings();
    ShowSoundState();
}

// Takes the same steps as ToggleSound, in the same order, for the music flag.
void SettingDialog::ToggleMusic() {
    SaveData::SetMusicEnabled(!SaveData::MusicEnabled());
    (void)SaveData::Flush();
    SoundManager::ApplySettings();
    ShowSoundState();
}

void SettingDialog::ShowSoundState() {
    if (Engine::GameObject* off = soundOffIcon.Get()) off->SetActive(!SaveData::SoundEnabled());
    if (Engine::GameObject* off = musicOffIcon.Get()) off->SetActive(!SaveData::MusicEnabled());
    // Set without notifying: otherwise merely showing the saved volume would run the handler from
    // Start, save it again and mark the volumes as changed.
    if (Engine::Slider* s = soundSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(SaveData::SoundVolume()));
    if (Engine::Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(SaveData::MusicVolume()));
}

// The new state is worked out once and kept, because it also decides the buzz at the end.
void SettingDialog::ToggleHaptics() {
    const bool on = !SaveData::HapticEnabled();
    SaveData::SetHapticEnabled(on);
    (void)SaveData::Flush();
    ShowHapticState();
    // Switching on answers with a buzz, after the setting is stored; switching off stays still.
    if (on) HapticManager::ImpactMedium();
}

void SettingDialog::ShowHapticState() {
    // The cover is the inverse of the setting: enabled hides it and lets the ON label show.
    if (Engine::GameObject* off = hapticOffIcon.Get()) off->SetActive(!SaveData::HapticEnabled());
}

}  // namespace Zumbra::UI
