// SpikeBallAnimation: the start phase and speed of one spike ball.
#include "game/SpikeBallAnimation.h"

#include <string>

namespace Zumbra::Game {

void SpikeBallAnimation::Start() {
    Engine::Animator* a = animator.Get();
    if (!a) return;
    // Copied: Play replaces the state the name points into.
    const std::string state(a->GetCurrentAnimatorStateInfo(0).name);
    if (!state.empty()) a->Play(state, 0, startTime);
    a->SetSpeed(speed);
}

}  // namespace Zumbra::Game
