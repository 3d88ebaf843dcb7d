// Scene: queries over the objects it owns.
#include "engine/scene/Scene.h"

namespace Engine {

// The pointers are borrowed: one to a destroyed object dangles once the end-of-frame flush frees
// it.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects)
        if (!o->GetTransform().Parent()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    // Destroyed roots stay listed until that flush, so skipping them lets a same-named replacement
    // made meanwhile be found.
    for (const auto& o : _objects)
        if (!o->GetTransform().Parent() && !o->IsDestroyed() && o->Name() == name) return o.get();
    return nullptr;
}

}  // namespace Engine
