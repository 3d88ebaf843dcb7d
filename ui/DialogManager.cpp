// DialogManager: the one live manager, and one dialog at a time.
#include "ui/DialogManager.h"

#include <spdlog/spdlog.h>

#include "engine/Globals.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "ui/ButtonFocus.h"
#include "ui/PauseMenu.h"
#include "ui/ReviewDialog.h"
#include "ui/SettingDialog.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

namespace {
// The run's live manager; empty once it is gone, and fresh in every Runtime.
struct LiveManager {
    Engine::Handle<DialogManager> instance;
};
Engine::Handle<DialogManager>& Live() { return Engine::Globals::Of<LiveManager>().instance; }
}  // namespace

DialogManager* DialogManager::Instance() {
    Engine::Handle<DialogManager>& live = Live();
    if (DialogManager* manager = live.Get()) return manager;
    DialogManager* found = Engine::Runtime::Current().Scenes().FindObjectOfType<DialogManager>();
    if (found) live = *found;
    return found;
}

DialogManager& DialogManager::Create() {
    Engine::Canvas& canvas = UiFactory::MakeCanvas(CanvasName, SortOrder);
    auto& made = canvas.GetGameObject().AddComponent<DialogManager>();
    made.reviewDialog = [](Engine::Transform& parent) -> DialogBase* { return &ReviewDialog::Build(parent); };
    made.settingDialog = [](Engine::Transform& parent) -> DialogBase* { return &SettingDialog::Build(parent); };
    made.pauseMenu = [](Engine::Transform& parent) -> DialogBase* { return &PauseMenu::Build(parent); };
    canvas.GetGameObject().AddComponent<GamePause>();
    canvas.GetGameObject().AddComponent<ButtonFocus>();
    DialogManager* live = Instance();
    return live ? *live : made;
}

void DialogManager::OnCreate() {
    Engine::Handle<DialogManager>& live = Live();
    if (DialogManager* other = live.Get(); other && other != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    live = *this;
    Engine::DontDestroyOnLoad(GetGameObject());
}

bool DialogManager::IsShowing() const {
    const DialogBase* dialog = _current.Get();
    return dialog && !dialog->IsClosing();
}

DialogBase* DialogManager::ShowReviewDialog(std::function<void()> onHide) {
    return ShowDialog(reviewDialog, "review", std::move(onHide));
}

DialogBase* DialogManager::ShowSettingDialog(std::function<void()> onHide) {
    return ShowDialog(settingDialog, "settings", std::move(onHide));
}

DialogBase* DialogManager::ShowPauseMenu(std::function<void()> onHide) {
    return ShowDialog(pauseMenu, "pause", std::move(onHide));
}

DialogBase* DialogManager::ShowDialog(const Template& dialog, const char* name, std::function<void()> onHide) {
    if (IsShowing()) return nullptr;  // one at a time: dropped, not queued
    if (!dialog) {
        spdlog::error("Dialogs: the {} dialog has no template; nothing is shown", name);
        return nullptr;
    }
    DialogBase* shown = dialog(GetTransform());
    if (!shown) {
        spdlog::error("Dialogs: the {} dialog's template built nothing; nothing is shown", name);
        return nullptr;
    }
    Done();  // a dialog that went without a word still tells its caller, before the next begins
    shown->GetTransform().SetAsLastSibling();
    shown->GetGameObject().SetActive(true);
    _current = *shown;
    _onHide = std::move(onHide);
    _done = false;
    shown->OnHideAsObservable().Subscribe([this] { Done(); }).AddTo(shown->Disposables());
    return shown;
}

void DialogManager::Update() {
    // A dialog destroyed without its hide event (by a test, a scene tool) still ends the wait.
    if (!_done && !_current.Get()) Done();
}

void DialogManager::Done() {
    if (_done) return;
    _done = true;
    if (std::function<void()> onHide = std::move(_onHide)) onHide();
}

}  // namespace Zumbra::UI
