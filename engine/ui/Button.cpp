// Button: press look and clicks.
#include "engine/ui/Button.h"

namespace Engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    AnyClick().subject.OnNext();
    // Still sent if a subscriber above has just made the button non-interactable.
    _onClick.OnNext();
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
}

// No interactable check here, so a button disabled while held is still released.
void Button::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace Engine
