// GameObject: a named node of the scene graph with a Transform, components and children.
// Not created with new: use GameObject::Create or Instantiate; the scene owns it. Destroy() is
// deferred to the end of the frame, but the object reads as destroyed to handles at once and its
// subscriptions end at once. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    using ComponentList = SceneMemory::Vector<std::unique_ptr<Component>>;

    // A new root object in the active scene, or a child of `parent` (in the parent's scene).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Calls OnEnable / OnDisable on the components of this object and its descendants whose
    // active-and-enabled state changes, parents before children.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    // Adds a component; its OnCreate runs now, then OnEnable if the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto* c = new T(std::forward<Args>(args)...);
        c->_passes = Component::PassesOf<T>();
        if constexpr (std::is_copy_constructible_v<T>)
            c->_cloner = [](const Component& src) -> Component* { return new T(static_cast<const T&>(src)); };
        Attach(std::unique_ptr<Component>(c));
        return *c;
    }
    // The first component of type T (or derived from it) that is not destroyed, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    }
    // Depth first through this object and its descendants, in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || _activeInHierarchy)
            if (T* t = GetComponent<T>()) return t;
        for (const Transform* child : _transform.Children())
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || _activeInHierarchy) GetComponents<T>(out);
        for (const Transform* child : _transform.Children())
            child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    const ComponentList& Components() const { return _components; }

    // Subscriptions that end when this object is destroyed.
    Rx::CompositeDisposable& Disposables() { return _disposables; }

private:
    friend class Transform;
    friend class SceneManager;
    friend class Scene;
    friend GameObject& Instantiate(const GameObject&, Transform*);
    friend void Destroy(GameObject&);

    GameObject(std::string name, Scene& scene);
    void LinkNewUnder(Transform& parent);  // the first parent of an object just made
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    void BeginDestroy();  // this object and its descendants read as destroyed from now on
    static GameObject& CloneTree(const GameObject& source, Transform* parent, CloneMap& map,
                                 std::vector<std::unique_ptr<Component>>& clones, std::vector<GameObject*>& owners);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _finished = false;  // OnDestroy hooks have run; freed at the end of the frame
    bool _componentFinished = false;  // one of its components has, and awaits being freed
    Scene* _scene;
    Transform _transform{*this};
    ComponentList _components;
    Rx::CompositeDisposable _disposables;
};

// A copy of `source` and its whole subtree (names, tags, layers, active flags, local placement and
// copyable components), placed under `parent` with the source's local placement. The clones'
// components are created (OnCreate) after the whole tree exists, in tree order.
GameObject& Instantiate(const GameObject& source, Transform* parent = nullptr);

// Ends the object at the end of this frame (children first). Safe to call twice.
void Destroy(GameObject& object);
// Removes one component at the end of this frame.
void Destroy(Component& component);
// Keeps a root object (and its subtree) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace Engine
