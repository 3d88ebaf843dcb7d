// DialogManager: shows the game's dialogs (settings, review) over every screen, one at a time: a
// request made while one shows is dropped, and its onHide is never called. It lives on a canvas of
// its own (over the screens, under the advert overlay) that survives scene changes, so a dialog
// stays open and usable while a scene loads under it. The main scene makes one at every load: the
// first lives on, a later one destroys itself at once. Its templates build a dialog under the
// manager; a missing one is logged and the request dropped. Not the dialogs' behaviour (each
// dialog's class). One live manager per run (Instance, a handle in the Runtime's globals); main
// thread only.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "ui/DialogBase.h"

namespace Zumbra::UI {

class DialogManager : public Engine::Component {
public:
    static constexpr int SortOrder = 500;  // over the screens (10), under the advert overlay (1000)
    static constexpr const char* CanvasName = "DialogCanvas";

    // Builds one dialog under `parent` and returns it (nullptr if it could not).
    using Template = std::function<DialogBase*(Engine::Transform& parent)>;
    Template reviewDialog;
    Template settingDialog;
    Template pauseMenu;

    // The live manager: the one cached for this run, else the first active one in the loaded
    // scenes (then cached); nullptr when there is none.
    static DialogManager* Instance();
    // Makes a manager on its canvas with the game's dialogs, the pause menu's time holder and the
    // keys' focus (GamePause, ButtonFocus), and returns the live one (a second destroys itself, so
    // the first comes back).
    static DialogManager& Create();

    // True while a dialog made by this manager is up: from the request until the dialog is gone,
    // whether it went through Hide or was destroyed some other way.
    bool IsShowing() const;
    // The dialog up, or nullptr.
    DialogBase* Current() const { return IsShowing() ? _current.Get() : nullptr; }

    // Each returns the dialog shown, or nullptr when the request was dropped.
    DialogBase* ShowReviewDialog(std::function<void()> onHide = {});
    DialogBase* ShowSettingDialog(std::function<void()> onHide = {});
    DialogBase* ShowPauseMenu(std::function<void()> onHide = {});

protected:
    void OnCreate() override;
    void Update() override;

private:
    DialogBase* ShowDialog(const Template& dialog, const char* name, std::function<void()> onHide);
    // Tells the caller once that its dialog is done.
    void Done();

    Engine::Handle<DialogBase> _current;
    std::function<void()> _onHide;
    bool _done = true;  // the current dialog's caller was told (or there is none)
};

}  // namespace Zumbra::UI
