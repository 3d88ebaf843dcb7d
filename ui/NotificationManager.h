// NotificationManager: the daily reminders. At every pause change (and at quit, which sends the game
// to the background for good) every scheduled notification is cancelled; when the game goes to the
// background, one reminder is scheduled for each of the first seven days after the first start
// (FirstLaunch + k days, k = 1..7) that is still ahead, at the time of day of the first start.
// Texts: NOTIFICATION_TITLE and NOTIFICATION_MESSEGE of the text table. A FirstLaunch that is not
// a moment up to now (damaged, or in the future) counts as now, so no reminder is ever more than 7
// days ahead. Also keeps, for the title's toast, the reminders that came due while the game was
// closed. Static; Initialize once at application start, after SaveData. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Globals.h"
#include "engine/rx/Subscription.h"
#include "services/ILocalNotification.h"

namespace Zumbra {

class NotificationManager {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr int ReminderDays = 7;

    // Follows the application's pause changes and quit for the rest of the run, and collects the
    // reminders delivered while the game was closed.
    static void Initialize();
    // Cancels every reminder; when `pausing`, schedules those still ahead of `nowTicks`.
    static void OnPauseChanged(bool pausing, std::int64_t nowTicks);
    // Schedules the reminder `elapsedTime` seconds from now.
    static void SetNotification(int elapsedTime);
    // The seconds from `nowTicks` to each reminder still ahead for a first start at `firstLaunch`.
    static std::vector<int> ReminderDelays(std::int64_t firstLaunch, std::int64_t nowTicks);

    // The reminders that came due while the game was closed, each handed out once per run.
    static std::vector<ILocalNotification::Delivered> TakeDueReminders();

private:
    struct State {
        Engine::Rx::CompositeDisposable hooks;
        std::vector<ILocalNotification::Delivered> due;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Zumbra
