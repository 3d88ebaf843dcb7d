// AnimatorExtensions: the per-frame wait.
#include "core/AnimatorExtensions.h"

#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"

using namespace Engine;

// Turns the animator reference into a handle before the routine starts, so the coroutine holds no
// reference across frames. The callback moves into the coroutine and runs at most once, after the
// polling loop breaks.
Tasks::TaskHandle AnimatorExtensions::OnComplete(Animator& animator, Component& behaviour, int layer,
                                                 std::function<void()> onComplete) {
    return Tasks::StartRoutine(behaviour, WaitComplete(Handle<Animator>(animator), layer, std::move(onComplete)));
}

Tasks::Task<> AnimatorExtensions::WaitComplete(Handle<Animator> animator, int layer, std::function<void()> onComplete) {
    co_await Tasks::NextFrame();
    while (true) {
        // Resolved again on each pass because the animator may have been destroyed during the
        // wait.
        const Animator* a = animator.Get();
        if (!a) co_return;
        if (a->GetCurrentAnimatorStateInfo(layer).normalizedTime >= 1.0f) break;
        co_await Tasks::NextFrame();
    }
    if (onComplete) onComplete();
}
