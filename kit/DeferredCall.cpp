// DeferredCall: a one-shot frame action that waits for its frame.
#include "kit/DeferredCall.h"

#include <cassert>

#include "engine/rx/FrameScheduler.h"

namespace Vantrel::TovikKit {

void DeferredCall::Post(std::function<void()> callback, int frames) {
    assert(frames >= 1 && "a deferred call runs on a later frame");
    Engine::Rx::FrameScheduler& scheduler = Engine::Rx::CurrentFrameScheduler();
    const std::int64_t due = scheduler.Frame() + frames;
    _action = scheduler.AddFrameAction([this, due, &scheduler, callback = std::move(callback)]() mutable {
        if (scheduler.Frame() < due) return;
        std::function<void()> call = std::move(callback);
        _action.Dispose();  // the callback may post again
        call();
    });
}

}  // namespace Vantrel::TovikKit
