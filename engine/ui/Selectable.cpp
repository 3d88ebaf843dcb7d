// Selectable: interactable state and the tint of the target graphic.
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

// Shows a widget's interactable and pressed state as a tint on one graphic. The setters, enabling
// and the per-frame Update all end in RefreshTint, which picks the colour from the state at that
// moment. A copy takes over the colours, target and interactable flag but starts unpressed.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      _targetGraphic(other._targetGraphic),
      _interactable(other._interactable) {}

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    if (!value) _pressed = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = _targetGraphic.Get()) return g;
    return GetGameObject().GetComponent<Graphic>();
}

void Selectable::Update() { RefreshTint(); }

void Selectable::OnDisable() {
    // A switched-off widget shows its normal look, as it would before it was first touched.
    _pressed = false;
    // Set directly, since RefreshTint returns early for a widget that is inactive or disabled.
    if (Graphic* g = TargetGraphic()) g->SetTint(normalColor);
}

void Selectable::RemapReferences(const CloneMap& map) { _targetGraphic.Remap(map); }

void Selectable::SetPressed(bool pressed) {
    _pressed = pressed;
    RefreshTint();
}

void Selectable::RefreshTint() const {
    Graphic* g = TargetGraphic();
    if (!g || !IsActiveAndEnabled()) return;
    // Disabled wins over pressed, so a held widget changes colour when a group above it blocks it.
    g->SetTint(!IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor);
}

}  // namespace Engine
