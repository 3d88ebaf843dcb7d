// ReminderToast: a small note at the top of the title, shown once per run when reminders came due
// while the game was closed (the desktop has nothing to show them at their time): the newest one's
// title and text, with how many came, for a few seconds of real time. It takes no touch. Not the
// schedule: NotificationManager keeps it. Placed on the title by TopUILayout; main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Zumbra::UI {

class ReminderToast : public Engine::Component {
public:
    static constexpr float ShowSeconds = 4;  // real time
    static constexpr const char* Name = "ReminderToast";

    Engine::Handle<Engine::Text> label;

protected:
    void Start() override;
};

// The toast, hidden, on the title's root.
ReminderToast& BuildReminderToast(Engine::Transform& parent);

}  // namespace Zumbra::UI
