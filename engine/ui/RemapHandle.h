// RemapHandle: re-points a handle to a component of a cloned tree at the same component of the
// clone (same object, same place in its component list). A target outside the cloned tree is kept.
// For RemapReferences overrides of UI widgets; main thread only.
#pragma once

#include "engine/scene/GameObject.h"

namespace Engine {

template <class T>
void RemapHandle(Handle<T>& handle, const CloneMap& map) {
    T* source = handle.Get();
    if (!source) return;
    GameObject& from = source->GetGameObject();
    GameObject* to = map.Map(&from);
    if (to == &from) return;
    const auto& list = from.Components();
    for (std::size_t i = 0; i < list.size() && i < to->Components().size(); ++i)
        if (list[i].get() == source) {
            handle = dynamic_cast<T*>(to->Components()[i].get());
            return;
        }
    handle = nullptr;
}

}  // namespace Engine
