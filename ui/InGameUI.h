// InGameUI: the screen of a level in flight: the level number, the progress along the course on a
// slider (0 to 1, hidden at the goal) and the boss's attack notices, one per side, each shown while
// its animation plays once. Not the swarm's count label (that is in the world). Set up the first
// time it is shown (at Start); its subscriptions end with its object. Main thread only.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UiBase.h"

namespace Zumbra::UI {

class InGameUI : public UiBase {
public:
    Engine::Handle<Engine::Slider> progressSlider;  // spans 0 to 1, the range of PlayData::Progress
    Engine::Handle<Engine::Text> levelLabel;        // the level as a plain number
    Engine::Handle<Engine::Animator> bossNoticeL;   // the notice of a spray on the left
    Engine::Handle<Engine::Animator> bossNoticeR;   // and on the right

protected:
    void Start() override;

private:
    // Shows the notice and plays its current state from the start; hides it when layer 0 completes.
    void ShowNotice(const Engine::Handle<Engine::Animator>& notice);
};

}  // namespace Zumbra::UI
