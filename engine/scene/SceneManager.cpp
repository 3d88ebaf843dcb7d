// SceneManager: the build list, component order, deferred destruction and deferred loads.
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cassert>

#include <spdlog/spdlog.h>

#include "engine/assets/Addressables.h"

namespace Engine {

namespace {
// Finished components at which forgetting sweeps the lists instead of searching them: one in this
// many of the listed ones (a search costs about as many reads as the list's length has bits).
constexpr std::size_t ForgetSweepShare = 16;
// Components that left a pass list at which it is swept: one in this many of those listed.
constexpr std::size_t PassSweepShare = 4;
}  // namespace

SceneManager::SceneManager()
    : _active(std::make_unique<Scene>("Untitled", -1)), _survivors(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    assert(BuildIndexOf(name) < 0 && "scene registered twice");
    _buildList.push_back(Entry{std::move(name), std::move(builder)});
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _buildList.size(); ++i)
        if (_buildList[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        spdlog::error("Scene: no scene named \"{}\" in the build list", name);
        return false;
    }
    _pendingLoad = index;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        spdlog::error("Scene: no scene at build index {}", buildIndex);
        return false;
    }
    _pendingLoad = buildIndex;
    return true;
}

std::size_t SceneManager::ObjectCount() const { return _active->_objects.size() + _survivors->_objects.size(); }

// Phases ------------------------------------------------------------------------------------

void SceneManager::StartPending() {
    // Components queued by a Start run in a later pass, not this one.
    const std::size_t count = _toStart.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _toStart[i];
        if (!c) continue;
        c->_queuedForStart = false;
        // One disabled again since it was queued waits for its next OnEnable, which queues it anew.
        if (c->_started || !LiveNow(*c)) continue;
        c->_started = true;
        c->Start();
    }
    _toStart.erase(_toStart.begin(), _toStart.begin() + static_cast<std::ptrdiff_t>(count));
}

std::vector<Component*>::iterator SceneManager::PassSlot(std::vector<Component*>& pass, std::uint64_t order) {
    return std::lower_bound(pass.begin(), pass.end(), order,
                            [](const Component* c, std::uint64_t o) { return c->_order < o; });
}

void SceneManager::EnterPasses(Component& c) {
    for (int p = 0; p < 3; ++p) {
        const std::uint8_t bit = PassBit(p);
        if (!(c._passes & bit)) continue;
        // One that left since the last sweep is still in its place: it only counts as live again.
        if (c._listed & bit) {
            if (_passStale[p] > 0) --_passStale[p];
            continue;
        }
        std::vector<Component*>& pass = _passes[p];
        // Mostly a component just made, the newest of all: its place is the end.
        if (pass.empty() || pass.back()->_order < c._order)
            pass.push_back(&c);
        else
            pass.insert(PassSlot(pass, c._order), &c);
        c._listed |= bit;
        ++_passEdits;
    }
}

void SceneManager::LeavePasses(Component& c) {
    // It stays listed (the walks skip what is not active and enabled) until a sweep: a pooled object
    // switched off and on again costs no shift of the lists, and one that stays off goes with others.
    for (int p = 0; p < 3; ++p)
        if (c._passes & c._listed & PassBit(p)) ++_passStale[p];
}

void SceneManager::SweepPass(int p) {
    const std::uint8_t bit = PassBit(p);
    std::erase_if(_passes[p], [bit](Component* c) {
        if ((c->_passes & bit) && c->_enabledNotified) return false;
        c->_listed &= static_cast<std::uint8_t>(~bit);
        return true;
    });
    _passStale[p] = 0;
}

void SceneManager::RunPass(int p, void (Component::*hook)()) {
    // Those that left wait in the list until they are a good share of it.
    std::vector<Component*>& pass = _passes[p];
    if (_passStale[p] > 0 && _passStale[p] * PassSweepShare >= pass.size()) SweepPass(p);
    const std::uint8_t bit = PassBit(p);
    // Components made during the pass wait for the next one. The list may change under the walk (a
    // hook enables, disables or destroys others): the walk then goes on after the last one called,
    // so the order of calls is creation order, as in a walk over every component.
    const std::uint64_t made = _nextOrder;
    bool left = false;
    std::uint64_t edits = _passEdits;
    for (std::size_t i = 0; i < pass.size();) {
        Component* c = pass[i];
        const std::uint64_t order = c->_order;
        if (order >= made) break;
        if (c->_started && LiveNow(*c)) {
            (c->*hook)();
            if (!(c->_passes & bit)) left = true;
        }
        if (edits == _passEdits) {
            ++i;
            continue;
        }
        edits = _passEdits;
        i = static_cast<std::size_t>(PassSlot(pass, order + 1) - pass.begin());
    }
    if (left) SweepPass(p);
}

void SceneManager::RunFixedUpdate() { RunPass(0, &Component::FixedUpdate); }
void SceneManager::RunUpdate() { RunPass(1, &Component::Update); }
void SceneManager::RunLateUpdate() { RunPass(2, &Component::LateUpdate); }

void SceneManager::ForgetFinished() {
    if (_finishedComponents.empty()) return;
    // The live objects that lose components, taken while those are still valid; they are freed
    // last. (Those of finished objects go with their objects.)
    std::vector<GameObject*> owners;
    for (Component* c : _finishedComponents) {
        GameObject* o = c->_gameObject;
        if (!o->_finished && std::exchange(o->_componentFinished, false)) owners.push_back(o);
    }
    // Every finished component still listed is in _finishedComponents (finishing is the only way in,
    // and this the only way out). A few are found by creation number, so the lists are not read
    // through one by one (every slot found before any is emptied); when many go at once (a scene
    // unloading) one sweep of each list is cheaper than a search and a shift for each.
    if (_finishedComponents.size() * ForgetSweepShare >= _components.size()) {
        const auto finished = [](const Component* c) { return c->_finished; };
        std::erase_if(_components, finished);
        for (auto& pass : _passes) std::erase_if(pass, finished);
    } else {
        std::vector<std::size_t> slots;
        slots.reserve(_finishedComponents.size());
        for (Component* c : _finishedComponents) {
            if (auto at = PassSlot(_components, c->_order); at != _components.end() && *at == c)
                slots.push_back(static_cast<std::size_t>(at - _components.begin()));
            for (auto& pass : _passes)
                if (auto at = PassSlot(pass, c->_order); at != pass.end() && *at == c) pass.erase(at);
        }
        for (std::size_t slot : slots) _components[slot] = nullptr;
        std::erase(_components, nullptr);
    }
    _finishedComponents.clear();
    // The start queue may hold a finished one more than once; null them rather than search.
    for (Component*& c : _toStart)
        if (c && c->_finished) c = nullptr;
    for (GameObject* o : owners)
        std::erase_if(o->_components, [](const std::unique_ptr<Component>& c) { return c->_finished; });
}

void SceneManager::EndOfFrame() {
    FlushDestroyed();
    EndContentHold();
    if (_pendingLoad < 0) return;
    const int index = std::exchange(_pendingLoad, -1);
    // The content the old scene let go stays parsed while the new one is built and starts (to the
    // end of its first frame), which takes again what it shares with it.
    Addressables::HoldReleased();
    _contentHeld = true;
    UnloadScene(*_active);
    _active = std::make_unique<Scene>(_buildList[static_cast<std::size_t>(index)].name, index);
    // Copy the builder: a builder may register scenes and grow the build list.
    const SceneBuilder builder = _buildList[static_cast<std::size_t>(index)].builder;
    if (builder) builder(*_active);
    ++_loadCount;
    if (_onLoaded) _onLoaded(*_active);
}

// Destruction -------------------------------------------------------------------------------

void SceneManager::FlushDestroyed() {
    if (_destroyedObjects.empty() && _destroyedComponents.empty()) return;
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!_destroyedObjects.empty() || !_destroyedComponents.empty()) {
        std::vector<GameObject*> objects = std::move(_destroyedObjects);
        std::vector<Component*> components = std::move(_destroyedComponents);
        _destroyedObjects.clear();
        _destroyedComponents.clear();
        for (GameObject* o : objects) FinishDestroy(*o);
        for (Component* c : components) FinishDestroy(*c);
    }
    FreeFinished(*_active);
    FreeFinished(*_survivors);
}

void SceneManager::FinishDestroy(GameObject& o) {
    if (o._finished) return;
    o._finished = true;
    ++_finishedObjects;
    _componentsDirty = true;
    Transform::ChildList& children = o._transform._children;
    const std::size_t start = _finishWalk.size();
    _finishWalk.insert(_finishWalk.end(), children.begin(), children.end());
    const std::size_t end = _finishWalk.size();
    for (std::size_t i = start; i < end; ++i) FinishDestroy(_finishWalk[i]->GetGameObject());
    _finishWalk.erase(_finishWalk.begin() + static_cast<std::ptrdiff_t>(start), _finishWalk.end());
    for (std::size_t i = 0; i < o._components.size(); ++i) FinishDestroy(*o._components[i]);
    // Disposed already when it was destroyed (and a disposed bag takes nothing more), unless it came
    // under a destroyed parent after that.
    if (!o._disposables.IsDisposed()) o._disposables.Dispose();
    // A child of an object that is finishing too stays listed there, and the parent lets go of all
    // its children at once below: a subtree (a whole scene) is not taken out of its lists one by one.
    if (const Transform* parent = o._transform.Parent(); !parent || !parent->GetGameObject()._finished)
        o._transform.DetachFromParent();
    // The finished children stayed listed; anything parented here during the hooks goes too.
    if (std::any_of(children.begin(), children.end(),
                    [](const Transform* c) { return !c->GetGameObject()._finished; }))
        for (Transform* late : Transform::ChildList(children)) {
            if (late->GetGameObject()._finished) continue;
            late->GetGameObject().BeginDestroy();
            FinishDestroy(late->GetGameObject());
        }
    for (Transform* child : children) child->_parent = nullptr;
    children.clear();
}

void SceneManager::FinishDestroy(Component& c) {
    if (c._finished) return;
    c._finished = true;
    _finishedComponents.push_back(&c);
    c._gameObject->_componentFinished = true;
    _componentsDirty = true;
    // It stays in the pass lists (no pass runs before they are swept at the end of this flush, and
    // it reads as destroyed to anything that looks): leaving them one by one is a shift each.
    if (c._enabledNotified) {
        c._enabledNotified = false;
        c.OnDisable();
    }
    c.OnDestroy();
    if (!c._disposables.IsDisposed()) c._disposables.Dispose();
}

void SceneManager::FreeFinished(Scene& scene) {
    if (!_componentsDirty) return;
    // Forget the components first, while their memory is still valid.
    ForgetFinished();
    if (_finishedObjects > 0) {
        const std::size_t before = scene._objects.size();
        std::erase_if(scene._objects, [](const std::unique_ptr<GameObject>& o) { return o->_finished; });
        _finishedObjects -= std::min(_finishedObjects, before - scene._objects.size());
    }
    if (&scene == _survivors.get()) _componentsDirty = false;
}

void SceneManager::UnloadScene(Scene& scene) {
    // Objects made by OnDestroy hooks during the unload belong to the dying scene and go with it.
    while (true) {
        std::vector<GameObject*> live;
        for (auto& o : scene._objects)
            if (!o->_finished) live.push_back(o.get());
        if (live.empty()) break;
        for (GameObject* o : live) o->BeginDestroy();
        for (GameObject* o : live)
            if (!o->_transform.Parent()) FinishDestroy(*o);
        for (GameObject* o : live) FinishDestroy(*o);  // any that hung under a survivor
        FlushDestroyed();
    }
    ForgetFinished();
    scene._objects.clear();
    // The objects still waiting to be freed are the other scene's.
    _finishedObjects = 0;
    for (const Scene* other : {_active.get(), _survivors.get()})
        if (other && other != &scene)
            for (const auto& o : other->_objects) _finishedObjects += o->_finished ? 1 : 0;
}

void SceneManager::UnloadAll() {
    if (_active) UnloadScene(*_active);
    if (_survivors) UnloadScene(*_survivors);
    EndContentHold();
}

void SceneManager::EndContentHold() {
    if (std::exchange(_contentHeld, false)) Addressables::EndHoldReleased();
}

void SceneManager::MoveSubtree(GameObject& root, Scene& to) {
    Scene& from = *root._scene;
    if (&from == &to) return;
    std::vector<GameObject*> subtree{&root};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->_transform.Children()) subtree.push_back(&child->GetGameObject());
    for (GameObject* o : subtree) {
        auto it = std::find_if(from._objects.begin(), from._objects.end(),
                               [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        assert(it != from._objects.end());
        to._objects.push_back(std::move(*it));
        from._objects.erase(it);
        o->_scene = &to;
    }
}

}  // namespace Engine
