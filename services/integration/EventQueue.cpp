// EventQueue: first in, first out.
#include "services/integration/EventQueue.h"

namespace Vantrel::TovikKitIntegration {

// Stores copies of events at the back and hands them out from the front.
void EventQueue::Enqueue(const std::string& eventName, const TovikKit::EventParams& eventParams) {
    _events.push_back(TovikKit::KitEvent{eventName, eventParams});
}

void EventQueue::ProcessEventQueue(const std::function<void(const TovikKit::KitEvent&)>& action) {
    while (!_events.empty()) {
        // Moved out and popped before the call, so `action` may enqueue or clear without
        // disturbing the event it holds.
        TovikKit::KitEvent event = std::move(_events.front());
        _events.pop_front();
        action(event);
    }
}

}  // namespace Vantrel::TovikKitIntegration
