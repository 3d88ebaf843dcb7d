// Canvas: the letterbox and registration with the run's UI registry.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <typeinfo>

#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

Letterbox Canvas::Fit(const Vector2& screenPixels) {
    Letterbox box;
    // The negated test also catches NaN, which fails every comparison. Returning the default box
    // keeps scale from being zero, by which ToCanvas would divide.
    if (!(screenPixels.x > 0 && screenPixels.y > 0)) return box;
    // The smaller ratio makes both sides fit: a 1080 x 2400 screen gives min(1, 1.25) = 1, and the
    // offset below becomes (0, 240).
    box.scale = std::min(screenPixels.x / ReferenceWidth, screenPixels.y / ReferenceHeight);
    box.offset = (screenPixels - ReferenceResolution() * box.scale) * 0.5f;
    return box;
}

Letterbox Canvas::CurrentLetterbox() { return Fit(Application::Current().ScreenSize()); }

const Canvas* Canvas::On(const GameObject& object) {
    for (const auto& owned : object.Components()) {
        const Component& c = *owned;
        if (typeid(c) == typeid(Canvas) && !c.IsDestroyed()) return static_cast<const Canvas*>(&c);
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent so that a canvas doesn't find itself. On doesn't ask whether a
    // canvas is enabled, so a disabled one above still makes this one nested.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (On(t->GetGameObject())) return false;
    return true;
}

void Canvas::OnEnable() {
    if (IsRootCanvas()) {
        // World positions under the canvas are canvas units from its bottom-left corner.
        Transform& t = GetTransform();
        t.SetLocalPosition({ReferenceWidth * 0.5f, ReferenceHeight * 0.5f, 0});
        t.SetLocalRotation(Math::Identity());
        t.SetLocalScale({1, 1, 1});
    }
    UiRegistry::Current().Add(*this);
}

void Canvas::OnDisable() { UiRegistry::Current().Remove(*this); }

}  // namespace Engine
