// DialogBase: the base of every dialog the DialogManager shows: a screen (UiBase) whose Hide announces
// first and then destroys the dialog's object, so a hidden dialog is gone, not kept. Hide(true) only
// announces: the dialog stays up (and counts as showing) until a later Hide. Also the frame the
// dialogs share: a dimmed full-screen backdrop that takes every touch, and a window over it. A
// component, owned by its object; main thread only.
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "ui/UiBase.h"

namespace Zumbra::UI {

class DialogBase : public UiBase {
public:
    void Hide(bool notifyOnly = false) override;
    // Hide() was called: the dialog is on its way out (destroyed in the same call).
    bool IsClosing() const { return _closing; }

protected:
    DialogBase() = default;
    DialogBase(const DialogBase& other) : UiBase(other) {}

    // The dialog's object under `parent`, stretched over it: the dimmed backdrop (every touch stops
    // there) and the window, `size` canvas units, in the middle, with `titleKey` along its top.
    struct Frame {
        Engine::GameObject& root;
        Engine::Image& backdrop;
        Engine::Transform& window;
    };
    static Frame BuildFrame(std::string name, Engine::Transform& parent, const Engine::Vector2& size,
                            std::string titleKey);

private:
    bool _closing = false;
};

}  // namespace Zumbra::UI
