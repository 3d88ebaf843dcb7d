// SettingDialog: the player's settings, opened from the title: vibration on and off (kept in the
// saves; the off icon shows while it is off, and switching it on plays one medium impact to show it
// works), sound and music each with a switch of the same look and a volume slider (0 ... 100; kept
// in the saves: a switch flushes at once, a changed volume when the dialog closes), the privacy settings (the publisher kit's consent dialog), and the publisher's five pages
// in the browser. The close button and the dimmed background close it with a medium impact. Not
// the haptic rules (HapticManager) nor the addresses (Links). Built in code by Build; main thread
// only.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/DialogBase.h"

namespace Zumbra::UI {

class SettingDialog : public DialogBase {
public:
    static constexpr const char* Name = "SettingDialog";

    Engine::Handle<Engine::Image> background;
    Engine::Handle<Engine::Button> closeButton;
    Engine::Handle<Engine::Button> hapticButton;
    Engine::Handle<Engine::GameObject> hapticOffIcon;
    Engine::Handle<Engine::Button> soundButton;
    Engine::Handle<Engine::GameObject> soundOffIcon;
    Engine::Handle<Engine::Slider> soundSlider;
    Engine::Handle<Engine::Button> musicButton;
    Engine::Handle<Engine::GameObject> musicOffIcon;
    Engine::Handle<Engine::Slider> musicSlider;
    Engine::Handle<Engine::Button> privacyButton;
    Engine::Handle<Engine::Button> twitterButton;
    Engine::Handle<Engine::Button> instagramButton;
    Engine::Handle<Engine::Button> facebookButton;
    Engine::Handle<Engine::Button> youtubeButton;
    Engine::Handle<Engine::Button> tovikWebsiteButton;

    // The dialog under `parent`, laid out and shown.
    static SettingDialog& Build(Engine::Transform& parent);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Close();
    void ToggleHaptics();
    void ToggleSound();
    void ToggleMusic();
    void ShowHapticState();
    void ShowSoundState();
    void FlushVolumes();

    bool _volumesChanged = false;  // a slider moved since the last flush
};

}  // namespace Zumbra::UI
