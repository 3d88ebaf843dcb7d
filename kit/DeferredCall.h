// DeferredCall: runs one callback on a later frame, in the timer phase, the way an outside service
// posts its answer back to the main thread. Not a queue: posting again replaces a call not yet
// made. The owner keeps it; destroying or cancelling it drops the call. Needs a Runtime to post.
#pragma once

#include <functional>

#include "engine/rx/Subscription.h"

namespace Vantrel::TovikKit {

class DeferredCall {
public:
    DeferredCall() = default;
    DeferredCall(const DeferredCall&) = delete;  // the pending call points at this object
    DeferredCall& operator=(const DeferredCall&) = delete;

    // Calls `callback` in the timer phase of the first frame after `frames` more frames have begun
    // (1: the next frame).
    void Post(std::function<void()> callback, int frames = 1);
    void Cancel() { _action.Dispose(); }
    bool IsPending() const { return !_action.IsDisposed(); }

private:
    Engine::Rx::Subscription _action;
};

}  // namespace Vantrel::TovikKit
