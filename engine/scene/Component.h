// Component: behaviour attached to a game object, with the lifecycle hooks the frame loop calls.
// Not an owner of anything in the scene: its GameObject owns it. A component may be copied when its
// object is cloned from a template; the copy gets a life of its own and its hooks run afresh.
//
// Hook order (see docs/ARCHITECTURE.md):
//   OnCreate   when added (or when the clone is made), even on an inactive object;
//   OnEnable   whenever it becomes active and enabled;
//   Start      once, just before its first update while active and enabled;
//   FixedUpdate, Update, LateUpdate   each step/frame while active, enabled and started;
//   OnDisable  whenever it stops being active and enabled (also before OnDestroy);
//   OnDestroy  at the end of the frame in which it, or its object, was destroyed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rx/Subscription.h"
#include "engine/scene/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Maps the objects of a template tree to their clones; components use it to re-point references.
// Filled while the tree is copied, then sealed (sorted once) before the first look-up: a clone of
// a model costs no allocation per object for it.
class CloneMap {
public:
    void Reserve(std::size_t objects) { _pairs.reserve(objects); }
    void Add(const GameObject* source, GameObject* clone) {
        _pairs.emplace_back(source, clone);
        _sealed = false;
    }
    void Seal() {
        std::sort(_pairs.begin(), _pairs.end(), [](const Pair& a, const Pair& b) { return a.first < b.first; });
        _sealed = true;
    }
    // The clone of `source` if it was part of the cloned tree, else `source` itself.
    GameObject* Map(GameObject* source) const {
        if (!_sealed) {
            for (const Pair& p : _pairs)
                if (p.first == source) return p.second;
            return source;
        }
        const auto at = std::lower_bound(_pairs.begin(), _pairs.end(), source,
                                         [](const Pair& p, const GameObject* s) { return p.first < s; });
        return at != _pairs.end() && at->first == source ? at->second : source;
    }

private:
    using Pair = std::pair<const GameObject*, GameObject*>;
    std::vector<Pair> _pairs;
    bool _sealed = true;
};

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const { return *_transform; }  // its object's, kept at hand

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Subscriptions that end when this component (or its object) is destroyed.
    Rx::CompositeDisposable& Disposables() { return _disposables; }

protected:
    Component() = default;
    // A copy clones as its source did, so a clone of a clone keeps its components.
    Component(const Component& other)
        : Object(other), _cloner(other._cloner), _enabled(other._enabled), _passes(other._passes) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks. A component that does not override one is dropped from that pass after the
    // first call reaches this default, so a frame walks only the components that have work in it.
    // Overrides never call these defaults.
    virtual void FixedUpdate() { _passes &= ~FixedPass; }
    virtual void Update() { _passes &= ~UpdatePass; }
    virtual void LateUpdate() { _passes &= ~LatePass; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called on a clone after the whole tree is cloned and before OnCreate.
    virtual void RemapReferences(const CloneMap&) {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend void Destroy(Component&);
    friend GameObject& Instantiate(const GameObject&, Transform*);
    using Cloner = Component* (*)(const Component&);

    static constexpr std::uint8_t FixedPass = 1, UpdatePass = 2, LatePass = 4;
    // The passes whose hook T (or a class between it and Component) declares: a component of type T
    // joins only those. A hook the check cannot name (overloaded, or hidden from here) counts as
    // declared; one not declared would reach the default and leave the pass on its first call.
    template <class T>
    static constexpr std::uint8_t PassesOf() {
        using Hook = void (Component::*)();
        std::uint8_t passes = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; }) passes |= FixedPass;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Hook>; }) passes |= UpdatePass;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; }) passes |= LatePass;
        return passes;
    }

    void RefreshEnabledState();  // calls OnEnable / OnDisable when IsActiveAndEnabled changed
    void BeginDestroy();         // marks destroyed, ends subscriptions

    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // _gameObject's, read by most hooks
    Cloner _cloner = nullptr;
    Rx::CompositeDisposable _disposables;
    bool _enabled = true;
    bool _enabledNotified = false;  // OnEnable was the last of the two hooks called
    bool _started = false;
    bool _queuedForStart = false;                                // waiting in the start queue
    std::uint8_t _passes = FixedPass | UpdatePass | LatePass;   // per-frame hooks it may override
    std::uint8_t _listed = 0;  // the pass lists it is in (it may have left them since)
    bool _finished = false;  // OnDestroy has run; freed at the end of the frame
    std::uint64_t _order = 0;  // creation order, as the scene manager numbers its components
};

}  // namespace Engine
