// SceneManager: the build list of scenes, the active scene, the scene of survivors, and the
// bookkeeping of the frame: component order, starts, deferred destruction and deferred loads.
// Not the frame loop itself: Runtime calls the phases in order. One per Runtime; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace Engine {

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Adds a scene to the build list; its position there is its build index.
    void RegisterScene(std::string name, SceneBuilder builder);
    int SceneCount() const { return static_cast<int>(_buildList.size()); }
    // Build index of a registered name, or -1.
    int BuildIndexOf(std::string_view name) const;

    // Asks for the whole active scene to be replaced at the end of this frame. The last request of a
    // frame wins. An unknown name or index is logged and ignored; returns whether it was accepted.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    bool HasPendingLoad() const { return _pendingLoad >= 0; }

    Scene& ActiveScene() { return *_active; }
    Scene& SurvivorScene() { return *_survivors; }
    // How many scene loads have completed; lets a caller tell that a load has happened.
    int LoadCount() const { return _loadCount; }
    // Runs after each completed load, with the new scene.
    void SetSceneLoadedCallback(std::function<void(Scene&)> callback) { _onLoaded = std::move(callback); }

    // All components of all scenes in creation order; destroyed ones stay until the end of the frame.
    const std::vector<Component*>& Components() const { return _components; }
    std::size_t ObjectCount() const;

    // The first component of type T in creation order that is not destroyed (and, with activeOnly,
    // active and enabled), or nullptr; and all of them. Each scans every component: for look-ups
    // once a level, tools and tests, never for a path that runs every frame.
    template <class T>
    T* FindObjectOfType(bool activeOnly = true) const {
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c); t && Found(*c, activeOnly)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool activeOnly = true) const {
        std::vector<T*> found;
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c); t && Found(*c, activeOnly)) found.push_back(t);
        return found;
    }

    // Frame phases, called by Runtime in this order.
    void StartPending();   // Start() for components due to start
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void EndOfFrame();     // destroyed objects are removed, then a pending load happens

    // Tears down every scene (survivors too); used when the runtime shuts down.
    void UnloadAll();

private:
    // Component::IsActiveAndEnabled, read here without a call: the walks ask it of every component.
    static bool LiveNow(const Component& c) {
        return c._enabled && !c.IsDestroyed() && c._gameObject->_activeInHierarchy;
    }
    static bool Found(const Component& c, bool activeOnly) {
        return !c.IsDestroyed() && (!activeOnly || c.IsActiveAndEnabled());
    }

    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    friend void DontDestroyOnLoad(GameObject&);

    void Register(Component& c) {
        c._order = _nextOrder++;
        _components.push_back(&c);
    }
    // A component that became active and enabled joins the passes it may have work in, in creation
    // order; one that stopped being so leaves them: the walks skip it at once, and it is swept out
    // with the others that left once they are a share of the list.
    void EnterPasses(Component& c);
    void LeavePasses(Component& c);
    static std::uint8_t PassBit(int pass) {
        return pass == 0 ? Component::FixedPass : pass == 1 ? Component::UpdatePass : Component::LatePass;
    }
    // Where a component of creation number `order` is, or would go, in a pass list.
    static std::vector<Component*>::iterator PassSlot(std::vector<Component*>& pass, std::uint64_t order);
    void QueueStart(Component& c) { _toStart.push_back(&c); }
    void QueueDestroy(GameObject& o) { _destroyedObjects.push_back(&o); }
    void QueueDestroy(Component& c) { _destroyedComponents.push_back(&c); }
    // One hook on every started, active component of a pass; those without an override of it leave.
    void RunPass(int pass, void (Component::*hook)());
    // Drops from a pass list the components that left it since the last sweep.
    void SweepPass(int pass);
    void ForgetFinished();
    // Ends the hold on released content taken at the last scene load (see Addressables).
    void EndContentHold();
    void FlushDestroyed();
    void FinishDestroy(GameObject& o);  // hooks, children first; marks it for freeing
    void FinishDestroy(Component& c);
    void FreeFinished(Scene& scene);
    void UnloadScene(Scene& scene);
    void MoveSubtree(GameObject& root, Scene& to);

    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> _buildList;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _survivors;
    std::vector<Component*> _components;
    std::vector<Component*> _toStart;  // became active and enabled, Start not yet run
    // The components of the fixed, update and late passes, in creation order: the active and enabled
    // ones that have (or may have) work there, so a frame never walks an inactive pooled object.
    std::vector<Component*> _passes[3];
    std::size_t _passStale[3] = {0, 0, 0};  // listed there but left since the last sweep (at most)
    std::uint64_t _nextOrder = 0;
    std::uint64_t _passEdits = 0;  // counts changes to the pass lists, so a walk can tell they moved
    std::vector<GameObject*> _destroyedObjects;
    std::vector<Component*> _destroyedComponents;
    // Finished since they were last forgotten: the components, and how many objects.
    std::vector<Component*> _finishedComponents;
    std::size_t _finishedObjects = 0;
    // The children that the nested FinishDestroy calls are going over, as one stack (each call
    // copies its object's children to the top and pops them), so a teardown does not allocate a
    // list per parent.
    std::vector<Transform*> _finishWalk;
    std::function<void(Scene&)> _onLoaded;
    int _pendingLoad = -1;
    int _loadCount = 0;
    bool _componentsDirty = false;
    bool _contentHeld = false;  // a scene load's hold on released content, until the frame after it
};

}  // namespace Engine
