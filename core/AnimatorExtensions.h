// AnimatorExtensions: waiting until an animation state has played through once.
// Not an event system: it polls the animator's normalized time once per frame. Stateless; the
// waiting routine belongs to the component that asked and ends early with it. Main thread only.
#pragma once

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

class AnimatorExtensions {
public:
    // Runs WaitComplete as a routine of `behaviour`: it ends early, without calling onComplete, when
    // that component's object is destroyed or deactivated.
    static Engine::Tasks::TaskHandle OnComplete(Engine::Animator& animator, Engine::Component& behaviour, int layer,
                                                std::function<void()> onComplete);

    // Waits one frame (so that a state just started has taken effect), then once per frame reads the
    // normalized time of the current state on `layer`; once it is 1 or more, calls onComplete (if
    // any) and ends. A looping state therefore completes at the end of its first pass. Ends quietly
    // if the animator is destroyed first.
    static Engine::Tasks::Task<> WaitComplete(Engine::Handle<Engine::Animator> animator, int layer,
                                              std::function<void()> onComplete);
};
