// ButtonFocus: the candidates, the frame around the focus, and the presses.
#include "ui/ButtonFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "ui/CommandTargets.h"
#include "ui/DialogManager.h"
#include "ui/PauseMenu.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

namespace {

using Command = Engine::Input::Command;

// The sort order of the outermost canvas above `object` (the one its tree is drawn in).
int FocusCanvasOrder(const Engine::GameObject& object) {
    int order = 0;
    for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* canvas = t->GetGameObject().GetComponent<Engine::Canvas>()) order = canvas->sortOrder;
    return order;
}

bool FocusUsable(const Engine::Component& c) {
    return !c.IsDestroyed() && c.GetGameObject().ActiveInHierarchy() && c.IsActiveAndEnabled();
}

// The live components of type T on the top-most canvas that has any (with `pressable` for buttons).
template <class T, class Keep>
std::vector<T*> OnTopCanvas(Keep keep) {
    std::vector<T*> found;
    int top = 0;
    for (Engine::Component* c : Engine::Runtime::Current().Scenes().Components()) {
        auto* t = dynamic_cast<T*>(c);
        if (!t || !FocusUsable(*c) || !keep(*t)) continue;
        const int order = FocusCanvasOrder(c->GetGameObject());
        if (!found.empty() && order < top) continue;
        if (found.empty() || order > top) found.clear(), top = order;
        found.push_back(t);
    }
    return found;
}

// What a finger tapping the middle of `object` would do: a button clicks; other widgets hear the
// press, the release and the click.
void FocusTap(Engine::GameObject& object) {
    if (auto* button = object.GetComponent<Engine::Button>()) {
        button->Click();
        return;
    }
    // A widget that takes no touch now (its graphic switched off) takes no key either.
    if (const auto* g = object.GetComponent<Engine::Graphic>(); g && (!g->IsActiveAndEnabled() || !g->raycastTarget))
        return;
    Engine::PointerEventData data;
    if (const auto* rect = object.GetComponent<Engine::RectTransform>()) {
        const Engine::Rect r = rect->ScreenRect();
        data.position = data.pressPosition = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    data.hit = &object;
    // Copied first: a handler may change the object's components.
    std::vector<Engine::Handle<Engine::Component>> components;
    for (const auto& c : object.Components())
        components.emplace_back(c.get());
    for (auto& h : components)
        if (auto* down = dynamic_cast<Engine::IPointerDownHandler*>(h.Get())) down->OnPointerDown(data);
    for (auto& h : components)
        if (auto* up = dynamic_cast<Engine::IPointerUpHandler*>(h.Get())) up->OnPointerUp(data);
    for (auto& h : components)
        if (auto* click = dynamic_cast<Engine::IPointerClickHandler*>(h.Get())) click->OnPointerClick(data);
}

bool FocusUnder(const Engine::GameObject& object, const Engine::GameObject* root) {
    if (!root) return true;
    for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == root) return true;
    return false;
}

// Presses the marked widget of type Mark on the top-most canvas (within `root`, when given);
// whether there was one.
template <class Mark>
bool PressMarked(const Engine::GameObject* root = nullptr) {
    std::vector<Mark*> marks =
        OnTopCanvas<Mark>([root](const Mark& m) { return FocusUnder(m.GetGameObject(), root); });
    if (marks.empty()) return false;
    FocusTap(marks.back()->GetGameObject());
    return true;
}

// A frame of four bars just outside the button's rect.
Engine::GameObject& FocusFrame(Engine::Transform& button) {
    constexpr float Gap = 14, Bar = 9;
    constexpr Engine::Color Bright{1, 0.92f, 0.35f, 1};
    Engine::GameObject& mark = UiFactory::Fill("FocusMark", button);
    mark.GetComponent<Engine::RectTransform>()->SetSizeDelta({2 * Gap, 2 * Gap});
    const struct {
        const char* name;
        Engine::Vector2 min, max, size;
    } bars[] = {{"Top", {0, 1}, {1, 1}, {0, Bar}},
                {"Bottom", {0, 0}, {1, 0}, {0, Bar}},
                {"Left", {0, 0}, {0, 1}, {Bar, 0}},
                {"Right", {1, 0}, {1, 1}, {Bar, 0}}};
    for (const auto& b : bars) {
        Engine::GameObject& bar = UiFactory::Fill(b.name, mark.GetTransform());
        auto* rect = bar.GetComponent<Engine::RectTransform>();
        rect->SetAnchors(b.min, b.max);
        rect->SetSizeDelta(b.size);
        UiFactory::Panel(bar, Bright, Bar * 0.5f);
    }
    return mark;
}

}  // namespace

std::vector<Engine::Button*> ButtonFocus::Candidates() {
    std::vector<Engine::Button*> buttons =
        OnTopCanvas<Engine::Button>([](const Engine::Button& b) { return b.IsInteractable(); });
    // Reading order by the centres; rows within a few pixels are one row.
    auto centre = [](const Engine::Button* b) {
        const auto* rect = b->GetGameObject().GetComponent<Engine::RectTransform>();
        const Engine::Rect r = rect ? rect->ScreenRect() : Engine::Rect{};
        return Engine::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    };
    std::stable_sort(buttons.begin(), buttons.end(), [&](const Engine::Button* a, const Engine::Button* b) {
        const Engine::Vector2 ca = centre(a), cb = centre(b);
        if (std::abs(ca.y - cb.y) > 8) return ca.y > cb.y;  // screen y grows upwards
        return ca.x < cb.x;
    });
    return buttons;
}

Engine::Button* ButtonFocus::LiveFocus() const {
    Engine::Button* b = _focused.Get();
    return b && FocusUsable(*b) && b->IsInteractable() ? b : nullptr;
}

void ButtonFocus::Focus(Engine::Button* button) {
    if (Engine::GameObject* old = _mark.Get()) Engine::Destroy(*old);
    _mark = nullptr;
    _focused = button;
    if (button) _mark = FocusFrame(button->GetTransform());
}

void ButtonFocus::MoveFocus(int step) {
    const std::vector<Engine::Button*> buttons = Candidates();
    if (buttons.empty()) return Focus(nullptr);
    const auto at = std::find(buttons.begin(), buttons.end(), LiveFocus());
    const int n = static_cast<int>(buttons.size());
    // With no focus yet, the first step lands on the first button (or, backwards, the last).
    const int from = at == buttons.end() ? (step > 0 ? -1 : n) : static_cast<int>(at - buttons.begin());
    const int i = ((from + step) % n + n) % n;
    Focus(buttons[static_cast<std::size_t>(i)]);
}

void ButtonFocus::Update() {
    if (_focused.Get() && !LiveFocus()) Focus(nullptr);  // its screen went: no frame left behind
    const Engine::Input& input = Engine::Input::Current();
    if (!input.AnyCommandDown()) return;
    DialogManager* dialogs = DialogManager::Instance();
    DialogBase* dialog = dialogs ? dialogs->Current() : nullptr;
    const bool pause = input.GetCommandDown(Command::Pause), back = input.GetCommandDown(Command::Back);
    if (back || (pause && dialog)) {
        // The screen's way back; a dialog without one just closes.
        if (!PressMarked<BackButton>(dialog ? &dialog->GetGameObject() : nullptr) && dialog) dialog->Hide();
        return;
    }
    if (pause) {
        // Not under something drawn over the dialogs (an advert playing, the kit's consent).
        const std::vector<Engine::Button*> top = Candidates();
        const bool covered = !top.empty() && FocusCanvasOrder(top.front()->GetGameObject()) > DialogManager::SortOrder;
        if (GamePause* p = GamePause::Instance(); p && !covered) p->Pause();
        return;
    }
    if (const int step = input.CommandCount(Command::FocusNext) - input.CommandCount(Command::FocusPrevious); step != 0)
        MoveFocus(step);
    if (input.GetCommandDown(Command::Submit)) {
        if (Engine::Button* focused = LiveFocus()) {
            const std::vector<Engine::Button*> buttons = Candidates();
            if (std::find(buttons.begin(), buttons.end(), focused) != buttons.end()) {
                focused->Click();
                return;
            }
            Focus(nullptr);  // a screen came over it: the focus starts again there
        }
        PressMarked<DefaultButton>(dialog ? &dialog->GetGameObject() : nullptr);
    }
}

}  // namespace Zumbra::UI
