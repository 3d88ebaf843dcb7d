// LocalNotificationManager: the one local-notification service of the run; forwards to the
// platform's ILocalNotification, made on first use (the desktop's keeps notifications.json in the
// data directory). Not the reminder rules: see Zumbra::NotificationManager. Static; its service
// lives in the Runtime's globals, so a new run starts afresh. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Globals.h"
#include "services/ILocalNotification.h"

class LocalNotificationManager {
public:
    static void Set(const std::string& title, const std::string& message, int elapsedTime);
    static void RemoveAll();
    static std::vector<ILocalNotification::Delivered> TakeDelivered();

    static ILocalNotification& Service();
    // Replaces the platform's service for this run (tests).
    static void SetService(std::unique_ptr<ILocalNotification> service);

private:
    struct State {
        std::unique_ptr<ILocalNotification> service;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};
