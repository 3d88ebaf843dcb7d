// GameObject: creation, activation, components, cloning and destruction requests.
#include "engine/scene/GameObject.h"

#include <cassert>

#include "engine/Globals.h"
#include "engine/Runtime.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {
SceneManager& Scenes() { return Runtime::Current().Scenes(); }

// The children that the nested activation walks are going over, as one stack: each walk copies its
// object's children to the top, goes over them by index (hooks may re-parent children meanwhile)
// and pops them. The capacity stays, so showing and hiding objects in a steady frame allocates
// nothing. Valid only during a walk.
struct ActivationWalk {
    ActivationWalk() { stack.reserve(256); }  // deeper than any model's tree is wide
    std::vector<Transform*> stack;
};
}  // namespace

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->GetGameObject().GetScene() : Scenes().ActiveScene();
    auto* object = new GameObject(std::move(name), scene);
    scene._objects.emplace_back(object);
    if (parent) object->LinkNewUnder(*parent);
    return *object;
}

void GameObject::LinkNewUnder(Transform& parent) {
    // What SetParent(parent, false) comes to for an object just made: no old parent to leave, world
    // values stale already, the parent's scene, and no component or child to tell of its activation.
    _transform._parent = &parent;
    parent._children.push_back(&_transform);
    _activeInHierarchy = _activeSelf && parent.GetGameObject()._activeInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool now = _activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // Hooks may add components or re-parent children: walk by index and over a copy.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshEnabledState();
    const Transform::ChildList& children = _transform.Children();
    if (children.empty()) return;
    std::vector<Transform*>& stack = Globals::Of<ActivationWalk>().stack;
    const std::size_t start = stack.size();
    stack.insert(stack.end(), children.begin(), children.end());
    const std::size_t end = stack.size();
    for (std::size_t i = start; i < end; ++i) stack[i]->GetGameObject().RefreshActiveInHierarchy();
    stack.resize(start);
}

void GameObject::OnParentChanged() {
    if (Transform* parent = _transform.Parent(); parent && &parent->GetGameObject().GetScene() != _scene)
        Scenes().MoveSubtree(*this, parent->GetGameObject().GetScene());
    RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    c._transform = &_transform;
    _components.push_back(std::move(component));
    Scenes().Register(c);
    c.OnCreate();
    c.RefreshEnabledState();
}

void GameObject::BeginDestroy() {
    if (IsDestroyed()) return;
    MarkDestroyed();
    for (auto& c : _components) c->BeginDestroy();
    _disposables.Dispose();
    for (Transform* child : _transform.Children()) child->GetGameObject().BeginDestroy();
}

// Cloning --------------------------------------------------------------------------------------

namespace {
// The objects and components of a subtree, so that a clone's lists are allocated once.
void CountTree(const GameObject& o, std::size_t& objects, std::size_t& components) {
    ++objects;
    components += o.Components().size();
    for (const Transform* child : o.GetTransform().Children()) CountTree(child->GetGameObject(), objects, components);
}
}  // namespace

GameObject& Instantiate(const GameObject& source, Transform* parent) {
    std::size_t objects = 0, components = 0;
    CountTree(source, objects, components);
    CloneMap map;
    map.Reserve(objects);
    std::vector<std::unique_ptr<Component>> clones;
    std::vector<GameObject*> owners;
    clones.reserve(components);
    owners.reserve(components);
    GameObject& root = GameObject::CloneTree(source, parent, map, clones, owners);
    map.Seal();
    if (!parent) root.SetName(source.Name() + "(Clone)");
    // The whole tree exists now: re-point references, then run the hooks in tree order.
    for (auto& c : clones) c->RemapReferences(map);
    for (std::size_t i = 0; i < clones.size(); ++i) owners[i]->Attach(std::move(clones[i]));
    return root;
}

GameObject& GameObject::CloneTree(const GameObject& source, Transform* parent, CloneMap& map,
                                  std::vector<std::unique_ptr<Component>>& clones, std::vector<GameObject*>& owners) {
    // Its values are copied in rather than set through the setters: a new object with no components
    // or children yet has no hook to call and no world values to forget.
    GameObject& copy = GameObject::Create(source._name, parent);
    map.Add(&source, &copy);
    copy._tag = source._tag;
    copy._layer = source._layer;
    copy._activeSelf = source._activeSelf;
    copy._activeInHierarchy = source._activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    const Transform& st = source.GetTransform();
    Transform& ct = copy._transform;
    ct._localPosition = st._localPosition;
    ct._localRotation = glm::normalize(st._localRotation);  // as SetLocalRotation would
    ct._localScale = st._localScale;
    // One allocation each for the clone's component and child lists.
    copy._components.reserve(source.Components().size());
    copy.GetTransform().ReserveChildren(st.ChildCount());
    for (const auto& c : source.Components()) {
        if (c->IsDestroyed()) continue;
        assert(c->_cloner && "a component of a cloned object must be copyable");
        if (!c->_cloner) continue;
        clones.emplace_back(c->_cloner(*c));
        owners.push_back(&copy);
    }
    for (const Transform* child : st.Children())
        if (!child->GetGameObject().IsDestroyed())
            CloneTree(child->GetGameObject(), &copy.GetTransform(), map, clones, owners);
    return copy;
}

// Destruction -----------------------------------------------------------------------------------

void Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    object.BeginDestroy();
    Scenes().QueueDestroy(object);
}

void Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    component.BeginDestroy();
    Scenes().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.GetTransform().Root().GetGameObject();
    Scenes().MoveSubtree(root, Scenes().SurvivorScene());
}

}  // namespace Engine
