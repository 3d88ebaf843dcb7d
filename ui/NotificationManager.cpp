// NotificationManager: the reminder schedule.
#include "ui/NotificationManager.h"

#include <spdlog/spdlog.h>

#include "core/SaveData.h"
#include "engine/platform/Application.h"
#include "services/LocalNotificationManager.h"
#include "ui/LocalizeTextMaster.h"

namespace Zumbra {

void NotificationManager::Initialize() {
    State& s = S();
    s.hooks.Clear();
    Engine::Application& app = Engine::Application::Current();
    app.OnPause()
        .Subscribe([](bool paused) { OnPauseChanged(paused, SaveData::UtcNowTicks()); })
        .AddTo(s.hooks);
    app.OnQuit().Subscribe([] { OnPauseChanged(true, SaveData::UtcNowTicks()); }).AddTo(s.hooks);
    s.due = LocalNotificationManager::TakeDelivered();
    for (const auto& reminder : s.due)
        spdlog::info("Notifications: came due while the game was closed: {}: {}", reminder.title, reminder.text);
}

std::vector<int> NotificationManager::ReminderDelays(std::int64_t firstLaunch, std::int64_t nowTicks) {
    if (firstLaunch <= 0 || firstLaunch > nowTicks) {
        // Damaged, or later than now (an edited save or a clock set back): the first start counts
        // as now, which also keeps firstLaunch + 7 days from overflowing.
        if (firstLaunch != 0)
            spdlog::warn("Save: {} held {}, not a moment up to now; the reminders count from now",
                         SaveData::FirstLaunchKey, firstLaunch);
        firstLaunch = nowTicks;
    }
    std::vector<int> delays;
    for (int k = 1; k <= ReminderDays; ++k) {
        // nowTicks - firstLaunch >= 0, so this cannot overflow where firstLaunch + k days could.
        const std::int64_t ahead = k * TicksPerDay - (nowTicks - firstLaunch);
        if (ahead >= 0) delays.push_back(static_cast<int>(ahead / TicksPerSecond));
    }
    return delays;
}

void NotificationManager::OnPauseChanged(bool pausing, std::int64_t nowTicks) {
    LocalNotificationManager::RemoveAll();
    if (!pausing) return;
    for (int delay : ReminderDelays(SaveData::FirstLaunch(), nowTicks)) SetNotification(delay);
}

void NotificationManager::SetNotification(int elapsedTime) {
    LocalNotificationManager::Set(LocalizeTextMaster::Get("NOTIFICATION_TITLE"),
                                  LocalizeTextMaster::Get("NOTIFICATION_MESSEGE"), elapsedTime);
}

std::vector<ILocalNotification::Delivered> NotificationManager::TakeDueReminders() {
    return std::exchange(S().due, {});
}

}  // namespace Zumbra
