// ReviewDialog: the game's own request for a store review, shown when the store's review sheet did
// not run. Yes opens the game's store page, remembers that the player reviewed (HasReviewed) and
// closes; No only closes (a later review level may ask again). Not when to ask (the review
// manager). Built in code by Build; main thread only.
#pragma once

#include "engine/ui/Button.h"
#include "ui/DialogBase.h"

namespace Zumbra::UI {

class ReviewDialog : public DialogBase {
public:
    static constexpr const char* Name = "ReviewDialog";

    Engine::Handle<Engine::Button> yesButton;
    Engine::Handle<Engine::Button> noButton;

    // The dialog under `parent`, laid out and shown.
    static ReviewDialog& Build(Engine::Transform& parent);

protected:
    void Start() override;
};

}  // namespace Zumbra::UI
