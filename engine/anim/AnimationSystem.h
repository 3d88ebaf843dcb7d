// AnimationSystem: advances the enabled animators once per frame, in the order they were enabled.
// Not a renderer: each animator moves its states' times and puts its clips' pose on the parts.
// Owned by the Runtime; animators add and remove themselves when enabled and disabled.
#pragma once

#include <vector>

namespace Engine {

class Animator;

class AnimationSystem {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    // Advances every animator by the frame's game time.
    void Advance(float deltaSeconds);
    // Puts the shared poses the last advance kept onto the parts (see Animator::ApplyPendingPose).
    void ApplyPendingPoses();
    std::size_t Count() const { return _animators.size(); }

private:
    std::vector<Animator*> _animators;
    bool _advancing = false;
    bool _removed = false;
};

}  // namespace Engine
