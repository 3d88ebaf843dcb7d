// ReminderToast: the due reminders, once.
#include "ui/ReminderToast.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "ui/NotificationManager.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

// Takes the due reminders at start and either hides the object at once, when there are none, or
// shows the last in the list and hides it after ShowSeconds. BuildReminderToast makes the panel
// and hands over the label that Start fills.
void ReminderToast::Start() {
    const auto due = NotificationManager::TakeDueReminders();
    if (due.empty()) {
        GetGameObject().SetActive(false);
        return;
    }
    std::string text = due.back().title + "\n" + due.back().text;
    // Three due reminders add " (3)"; a single one gets no number.
    if (due.size() > 1) text += " (" + std::to_string(due.size()) + ")";
    if (Engine::Text* l = label.Get()) l->SetText(text);
    Engine::Handle<Engine::GameObject> self(GetGameObject());
    // The object is looked up again when the delay ends.
    Engine::Tweens::DelayedCall(ShowSeconds, [self] {
        if (Engine::GameObject* o = self.Get()) o->SetActive(false);
    }).SetLink(GetGameObject());
}

ReminderToast& BuildReminderToast(Engine::Transform& parent) {
    Engine::GameObject& node = UiFactory::Node(ReminderToast::Name, parent, {0.5f, 0.66f}, {680, 120});
    UiFactory::Panel(node, Palette::Dim, 30);
    auto& toast = node.AddComponent<ReminderToast>();
    Engine::GameObject& text = UiFactory::Node("Text", node.GetTransform(), {0.5f, 0.5f}, {640, 110});
    toast.label = UiFactory::Label(text, "", 38);
    return toast;
}

}  // namespace Zumbra::UI
