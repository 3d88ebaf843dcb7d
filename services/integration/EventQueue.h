// EventQueue: kit events held, oldest first, until their analytics service is ready. Not shared:
// each sink that waits for its service owns one. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "kit/KitEvent.h"

namespace Vantrel::TovikKitIntegration {

class EventQueue {
public:
    // Keeps a copy of the parameters: the caller may reuse its map.
    void Enqueue(const std::string& eventName, const TovikKit::EventParams& eventParams);
    // Hands the events to `action` one by one, oldest first, until the queue is empty (events that
    // `action` queues again are handed over in the same call).
    void ProcessEventQueue(const std::function<void(const TovikKit::KitEvent&)>& action);

    std::size_t Count() const { return _events.size(); }
    void Clear() { _events.clear(); }

private:
    std::deque<TovikKit::KitEvent> _events;
};

}  // namespace Vantrel::TovikKitIntegration
