// GameOverUI: the screen of a failed level: skip it for a rewarded advert (the level then counts as
// completed) or retry it. Retry appears only after the remote next_button_delay (seconds of real
// time); either choice ends with Hide(true), which leaves the screen up until UiManager's reload
// replaces the scene. An advert closed early, or none ready, changes nothing. Set up the first time
// it is shown; everything it starts ends with its object. Main thread only.
#pragma once

#include "engine/ui/Button.h"
#include "ui/UiBase.h"

namespace Zumbra::UI {

class GameOverUI : public UiBase {
public:
    static constexpr float HideDelay = 0.1f;  // seconds of real time from the choice to Hide(true)

    Engine::Handle<Engine::Button> skipButton;
    Engine::Handle<Engine::Button> retryButton;

protected:
    void Start() override;

private:
    void OnSkipClick();
    void OnRetryClick();
};

}  // namespace Zumbra::UI
