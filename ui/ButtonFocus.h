// ButtonFocus: the keyboard's and the controller's way through the screens. Tab (Shift+Tab back)
// moves a focus from button to button of the top-most screen or dialog, in reading order (top to
// bottom, then left to right), with a bright frame around the focused one; Space, Enter or A
// presses the focused button, or without a focus the screen's DefaultButton (the title's
// background taps to start). B presses the BackButton of the top-most screen, or closes the dialog
// up; Esc or Start does the same while a dialog is up and otherwise pauses (GamePause), unless
// something over the dialogs takes the touches (an advert playing, the consent dialog). A component
// beside the DialogManager; looks at the scene only on a frame with a command. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Zumbra::UI {

class ButtonFocus : public Engine::Component {
public:
    // The button with the focus, or nullptr.
    Engine::Button* Focused() const { return _focused.Get(); }
    // The buttons the focus moves between now, in reading order.
    static std::vector<Engine::Button*> Candidates();

protected:
    void Update() override;

private:
    void MoveFocus(int step);
    void Focus(Engine::Button* button);
    // The focused button unless it went away, was hidden or cannot be pressed.
    Engine::Button* LiveFocus() const;

    Engine::Handle<Engine::Button> _focused;
    Engine::Handle<Engine::GameObject> _mark;
};

}  // namespace Zumbra::UI
