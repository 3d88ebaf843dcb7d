// PauseMenu: its layout and its three buttons; GamePause: the held time and the pause keys.
#include "ui/PauseMenu.h"

#include "engine/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "services/SoundManager.h"
#include "ui/CommandTargets.h"
#include "ui/DialogManager.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

PauseMenu& PauseMenu::Build(Engine::Transform& parent) {
    Frame frame = BuildFrame(Name, parent, {800, 700}, "PAUSED");
    auto& menu = frame.root.AddComponent<PauseMenu>();
    Engine::Transform& w = frame.window;
    Engine::Button& resume =
        UiFactory::RoundButton("Resume", w, {0.5f, 1}, {600, 140}, {0, -220}, Palette::Go, "RESUME", 64);
    resume.GetGameObject().AddComponent<DefaultButton>();
    resume.GetGameObject().AddComponent<BackButton>();
    menu.resumeButton = resume;
    menu.settingsButton =
        UiFactory::RoundButton("Settings", w, {0.5f, 1}, {600, 120}, {0, -400}, Palette::Calm, "SETTINGS", 56);
    menu.quitButton = UiFactory::RoundButton("Quit", w, {0.5f, 1}, {600, 120}, {0, -560}, Palette::Blood, "QUIT", 56);
    menu.Wire();
    return menu;
}

// At once, not at Start: a key pressed in the frame the menu opens (Esc twice) already finds it wired.
void PauseMenu::Wire() {
    auto& bag = Disposables();
    if (Engine::Button* b = resumeButton.Get()) b->OnClickAsObservable().Subscribe([this] { Hide(); }).AddTo(bag);
    if (Engine::Button* b = settingsButton.Get())
        b->OnClickAsObservable()
            .Subscribe([this] {
                GamePause* pause = GamePause::Instance();
                DialogManager* dialogs = DialogManager::Instance();
                if (!pause || !dialogs) return;
                pause->HandOver(true);
                Hide();
                dialogs->ShowSettingDialog([] {
                    if (GamePause* again = GamePause::Instance()) {
                        again->HandOver(false);
                        if (!again->Pause()) again->Settle();  // back to the menu
                    }
                });
            })
            .AddTo(bag);
    if (Engine::Button* b = quitButton.Get())
        b->OnClickAsObservable().Subscribe([] { Engine::Application::Current().Quit(); }).AddTo(bag);
}

GamePause* GamePause::Instance() {
    DialogManager* dialogs = DialogManager::Instance();
    return dialogs ? dialogs->GetGameObject().GetComponent<GamePause>() : nullptr;
}

void GamePause::Hold() {
    if (_holding) return;
    _holding = true;
    _resumeScale = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0);
    SoundManager::SetPaused(true);  // the buzz, the music and the effects are quiet while paused
}

bool GamePause::Pause() {
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs || dialogs->IsShowing()) return false;
    if (!dialogs->pauseMenu) return false;
    Hold();
    if (dialogs->ShowPauseMenu([this] { Settle(); })) return true;
    Release();
    return false;
}

void GamePause::Settle() {
    if (_handingOver) return;
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs || !dialogs->IsShowing()) Release();
}

void GamePause::Release() {
    if (!std::exchange(_holding, false)) return;
    Engine::Time::SetTimeScale(_resumeScale);
    SoundManager::SetPaused(false);
}

void GamePause::Update() {
    if (!_holding) return;
    // Something that sets the time scale while the menu is up (a real-time tween) sets the scale to
    // come back to; the time stays held.
    if (const float scale = Engine::Time::TimeScale(); scale != 0) {
        _resumeScale = scale;
        Engine::Time::SetTimeScale(0);
    }
    Settle();
}

void GamePause::OnDestroy() {
    Release();
}

}  // namespace Zumbra::UI
