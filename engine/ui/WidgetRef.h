// WidgetRef: a widget's reference to a component of its own tree (a button's target graphic, a
// slider's fill rect) that survives cloning: when a template tree is cloned, the reference of the
// copy points at the same component of the copied tree (same object, same place among that
// object's components of the type), found at first use because the copy's components are not all
// attached yet while references are re-pointed. A target outside the cloned tree is kept. Not an
// owner; reads as empty once its target is destroyed. Main thread only.
#pragma once

#include <cstddef>

#include "engine/scene/GameObject.h"

namespace Engine {

template <class T>
class WidgetRef {
public:
    WidgetRef() = default;
    WidgetRef(T* target) : _target(target) {}

    T* Get() const {
        // Until the copy's component is attached (its own hooks may ask first) the reference reads empty.
        if (GameObject* object = _pending.Get())
            if (T* found = Nth(*object, _index)) {
                _target = found;
                _pending = nullptr;
            }
        return _target.Get();
    }

    // For RemapReferences overrides.
    void Remap(const CloneMap& map) {
        T* source = Get();
        if (!source) return;
        GameObject& from = source->GetGameObject();
        GameObject* to = map.Map(&from);
        if (to == &from) return;
        _index = 0;
        for (std::size_t i = 0; T* c = Nth(from, i); ++i)
            if (c == source) _index = i;
        _target = nullptr;
        _pending = to;
    }

private:
    // The index-th live component of type T on the object, or nullptr.
    static T* Nth(const GameObject& object, std::size_t index) {
        for (const auto& c : object.Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed() && index-- == 0) return t;
        return nullptr;
    }

    mutable Handle<T> _target;
    mutable Handle<GameObject> _pending;  // the copy whose component is looked up at first use
    std::size_t _index = 0;
};

}  // namespace Engine
