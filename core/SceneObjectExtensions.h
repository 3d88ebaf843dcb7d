// SceneObjectExtensions: components and layers of a game object, and a scene-wide search by
// interface. Not stateful. Main thread only.
#pragma once

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

class SceneObjectExtensions {
public:
    // o's component of type T if it has one, else a new T added to o.
    template <class T>
    static T& GetOrAddComponent(Engine::GameObject& o) {
        if (T* existing = o.GetComponent<T>()) return *existing;
        return o.AddComponent<T>();
    }

    // Sets the layer of o and of every descendant.
    static void SetLayer(Engine::GameObject& o, int layer) {
        o.SetLayer(layer);
        for (Engine::Transform* child : o.GetTransform().Children()) SetLayer(child->GetGameObject(), layer);
    }

    // The first component, in creation order, on an object active in the hierarchy, that
    // implements T; nullptr if there is none.
    template <class T>
    static T* FindObjectOfInterface() {
        for (Engine::Component* c : Engine::Runtime::Current().Scenes().Components()) {
            if (c->IsDestroyed() || !c->GetGameObject().ActiveInHierarchy()) continue;
            if (T* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
};
