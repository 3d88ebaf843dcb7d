// PauseMenu: the menu over a paused game: Resume, Settings (the settings dialog, and the menu again
// when it closes) and Quit (the program quits after this frame; the saves are flushed at the quit
// as always). While the menu, or the settings dialog opened from it, is up the game time stands
// still (time scale 0), and it runs on at the scale it had once both are gone. Esc and the
// controller's Start open it (ButtonFocus); the same keys, or B, close it again. Built in code by
// Build and shown by the DialogManager; main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "ui/DialogBase.h"

namespace Zumbra::UI {

class PauseMenu : public DialogBase {
public:
    static constexpr const char* Name = "PauseMenu";

    Engine::Handle<Engine::Button> resumeButton;
    Engine::Handle<Engine::Button> settingsButton;
    Engine::Handle<Engine::Button> quitButton;

    // The menu under `parent`, laid out and shown.
    static PauseMenu& Build(Engine::Transform& parent);

private:
    void Wire();
};

// Holds the game time while the pause menu (or the settings dialog opened from it) is up. A
// component beside the DialogManager, on its canvas that survives scene changes.
class GamePause : public Engine::Component {
public:
    // The live one (beside the live DialogManager), or nullptr.
    static GamePause* Instance();

    // Opens the pause menu unless a dialog is up; whether it opened.
    bool Pause();
    // Whether the game time is held by the menu now.
    bool IsHolding() const { return _holding; }
    // Stops the game time (remembering its scale) until Release.
    void Hold();
    // While handing over (the menu gives way to the settings dialog, which gives way back), the
    // time stays held though no dialog may be up for a moment.
    void HandOver(bool handingOver) { _handingOver = handingOver; }
    // Lets the time run again, at the scale it had, once no dialog is up (and no hand-over).
    void Settle();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Release();

    bool _holding = false;
    bool _handingOver = false;
    float _resumeScale = 1;  // the time scale to go back to
};

}  // namespace Zumbra::UI
