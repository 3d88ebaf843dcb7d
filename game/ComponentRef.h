// ComponentRef<T>: a designer-set reference to a component of the course: either a component given
// directly, or "the T on that object", looked up when first used, so that content can name a part of
// the tree whose components are added after the one that refers to it. Not an owner: it reads as
// empty once its target is destroyed. Copyable; Remap re-points it into a cloned tree. Main thread.
#pragma once

#include <cassert>
#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(T* component) { *this = component; }
    ComponentRef(T& component) { *this = &component; }
    ComponentRef& operator=(T* component) {
        _object = component ? &component->GetGameObject() : nullptr;
        _component = component;
        _resolved = component != nullptr;
        _index = 0;
        return *this;
    }

    // The `index`-th T (in component order) on `object`, found on first use.
    static ComponentRef On(Engine::GameObject& object, std::size_t index = 0) {
        ComponentRef ref;
        ref._object = &object;
        ref._index = index;
        return ref;
    }

    // The component, or nullptr when none was set, none is there yet, or it is destroyed.
    T* Get() const {
        if (_resolved) return _component.Get();
        Engine::GameObject* object = _object.Get();
        if (!object) return nullptr;
        T* found = Nth(*object, _index);
        if (!found) return nullptr;
        _component = found;
        _resolved = true;
        return found;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* t = Get();
        assert(t && "reference to a missing component");
        return t;
    }
    // The object the reference points into (set or found), or nullptr.
    Engine::GameObject* Object() const { return _object.Get(); }
    // The same object and, there, the same component (both missing counts as the same).
    bool operator==(const ComponentRef& other) const { return Object() == other.Object() && Get() == other.Get(); }

    // Points the reference at the clone of its object when that object was part of the cloned tree.
    void Remap(const Engine::CloneMap& map) {
        Engine::GameObject* object = _object.Get();
        if (!object) return;
        Engine::GameObject* clone = map.Map(object);
        if (clone == object) return;
        if (_resolved) {  // the same place among the clone's components of this type
            _index = 0;
            for (std::size_t i = 0; T* c = Nth(*object, i); ++i)
                if (c == _component.GetUnchecked()) _index = i;
        }
        _object = clone;
        _component = nullptr;
        _resolved = false;
    }

private:
    static T* Nth(const Engine::GameObject& object, std::size_t index) {
        for (const auto& c : object.Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed() && index-- == 0) return t;
        return nullptr;
    }

    Engine::Handle<Engine::GameObject> _object;
    mutable Engine::Handle<T> _component;
    mutable bool _resolved = false;
    std::size_t _index = 0;
};

// A cloned object's handle into its own tree.
inline void RemapObject(Engine::Handle<Engine::GameObject>& handle, const Engine::CloneMap& map) {
    if (Engine::GameObject* object = handle.Get()) handle = map.Map(object);
}

}  // namespace Zumbra::Game
