// Selectable: what buttons and sliders share: `interactable`, and the look of their target graphic
// (a tint for normal, pressed and disabled). Not drawn itself. The target graphic is a handle to a
// graphic of the same tree; when none is set, the first Graphic on the object serves.
// A widget ignores the pointer while not interactable, while disabled or inactive, and under a
// CanvasGroup that is not interactable. Main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WidgetRef.h"

namespace Engine {

class Selectable : public Component {
public:
    Selectable() = default;
    Selectable(const Selectable& other);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, active and enabled, and not under a non-interactable canvas group.
    bool IsInteractable() const;

    // The graphic tinted by the widget's state, or nullptr.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsPressed() const { return _pressed; }

protected:
    void OnEnable() override { RefreshTint(); }
    // Follows changes that no setter sees (a canvas group above turning non-interactable).
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    void SetPressed(bool pressed);
    // Puts the colour of the current state on the target graphic.
    void RefreshTint() const;

private:
    WidgetRef<Graphic> _targetGraphic;
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace Engine
