// ILocalNotification: the platform's local notifications, as the reminders use them: schedule one,
// cancel them all. The desktop has no scheduler that outlives the game, so it also hands back, once,
// the reminders whose time passed while the game was away (TakeDelivered). Main thread only.
#pragma once

#include <string>
#include <vector>

class ILocalNotification {
public:
    struct Delivered {
        std::string title;
        std::string text;
    };

    virtual ~ILocalNotification() = default;
    // A notification `elapsedTime` seconds from now (a negative time counts as now).
    virtual void Set(const std::string& title, const std::string& message, int elapsedTime) = 0;
    virtual void RemoveAll() = 0;
    // The notifications that came due before this start, oldest first, each handed out once.
    virtual std::vector<Delivered> TakeDelivered() { return {}; }
};
