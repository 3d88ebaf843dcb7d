// LocalNotificationManager: forwarding to the platform's notifications.
#include "services/LocalNotificationManager.h"

#include "services/desktop/LocalNotification.h"

// Passes each call to a single notification service, which Service creates on first use and State
// owns for the run.
void LocalNotificationManager::Set(const std::string& title, const std::string& message, int elapsedTime) {
    Service().Set(title, message, elapsedTime);
}

void LocalNotificationManager::RemoveAll() { Service().RemoveAll(); }

std::vector<ILocalNotification::Delivered> LocalNotificationManager::TakeDelivered() {
    return Service().TakeDelivered();
}

ILocalNotification& LocalNotificationManager::Service() {
    State& s = S();
    if (!s.service) s.service = std::make_unique<Desktop::LocalNotification>();
    return *s.service;
}

// The previous service is destroyed here, so references from Service() end with it; after a null
// one, the next call makes the desktop service again.
void LocalNotificationManager::SetService(std::unique_ptr<ILocalNotification> service) {
    S().service = std::move(service);
}
