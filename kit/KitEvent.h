// KitEvent: the kit's event record, as it hands every event to each registered sink: a name and
// its parameters (never absent; empty when the event has none). Not a wire format: each analytics
// service converts it in its own sink. Plain value.
#pragma once

#include <map>
#include <string>

#include "kit/EventValue.h"

namespace Vantrel::TovikKit {

using EventParams = std::map<std::string, EventValue>;

struct KitEvent {
    std::string eventName;
    EventParams eventParams;
};

}  // namespace Vantrel::TovikKit
