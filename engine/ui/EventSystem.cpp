// EventSystem: the finger's press, drag and release as UI pointer events.
#include "engine/ui/EventSystem.h"

#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

namespace {

// The top-most graphic catching touches at `point` (canvas units) in the subtree of `object`: later
// children are drawn over earlier ones and over their parent, so they are tried first.
Graphic* HitIn(const GameObject& object, const UiFrame& frame, const Vector2& point, bool blocks) {
    // The subtree's first object needs the hierarchy test, as it may lie under an inactive parent.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return nullptr;
    // Tested before the descent, so a point outside the mask drops the whole subtree, graphics on
    // the mask's own object included.
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled() && !frame.WorldRect().Contains(point))
        return nullptr;  // what a mask clips away is not there to touch
    const auto& components = object.Components();
    // The flag is a by-value parameter: clearing it covers this object and what lies below, not
    // siblings, and no group further down can set it again.
    for (const auto& c : components)
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled() && !g->blocksRaycasts) blocks = false;
    const auto& children = object.GetTransform().Children();
    // The index is tested before it is decremented, so an empty list runs no pass and the unsigned
    // counter still reaches 0.
    for (std::size_t i = children.size(); i-- > 0;) {
        const GameObject& child = children[i]->GetGameObject();
        // Skips an inactive child before its frame is worked out.
        if (!child.ActiveSelf()) continue;
        if (Graphic* hit = HitIn(child, UiLayout::ChildFrame(frame, child), point, blocks)) return hit;
    }
    if (!blocks) return nullptr;
    // Reached once no child was hit. Later components win over earlier ones on the same object.
    for (std::size_t i = components.size(); i-- > 0;)
        if (auto* g = dynamic_cast<Graphic*>(components[i].get());
            g && g->raycastTarget && g->IsActiveAndEnabled() && frame.WorldRect().Contains(point))
            return g;
    return nullptr;
}

const Canvas* CanvasAbove(const GameObject* object) {
    const Canvas* found = nullptr;
    for (const Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
        if (const Canvas* c = Canvas::On(t->GetGameObject())) found = c;
    return found;  // the outermost: the one the tree is drawn and laid out in
}

// The nearest active, enabled component implementing I on `object` or above it.
template <class I>
void FindHandler(GameObject* object, Handle<Component>& component, void*& handler) {
    // Cleared first, so a search that finds nothing leaves no handler from an earlier press.
    component = nullptr;
    handler = nullptr;
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
        for (const auto& c : t->GetGameObject().Components())
            if (auto* h = dynamic_cast<I*>(c.get()); h && c->IsActiveAndEnabled()) {
                // Both pointers are kept: the handle tells whether the component still exists,
                // while the interface pointer may differ from the component's address under
                // multiple inheritance.
                component = c.get();
                handler = h;
                return;
            }
}

template <class I>
I* Live(const Handle<Component>& component, void* handler) {
    const Component* c = component.Get();
    return c && handler && c->IsActiveAndEnabled() ? static_cast<I*>(handler) : nullptr;
}

}  // namespace

Graphic* EventSystem::Raycast(const Vector2& screenPixels, UiRegistry& registry) const {
    const Vector2 point = Canvas::CurrentLetterbox().ToCanvas(screenPixels);
    const auto& canvases = registry.SortedCanvases();
    for (std::size_t i = canvases.size(); i-- > 0;) {
        const GameObject& root = canvases[i]->GetGameObject();
        if (Graphic* hit = HitIn(root, UiLayout::RootFrame(), point, true)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUi() {
    // The cached frame starts at -1 and the counter at 0, so the first query always raycasts;
    // later ones in the same frame reuse the answer.
    if (_overUiFrame != _frame) {
        const Vector3 p = Input::Current().MousePosition();
        _overUi = Raycast({p.x, p.y}, UiRegistry::Current()) != nullptr;
        _overUiFrame = _frame;
    }
    return _overUi;
}

GameObject* EventSystem::PressedObject() const { return _held ? _pressed.Get() : nullptr; }

void EventSystem::Process(const Input& input, UiRegistry& registry) {
    // Counted before any handler runs, so one that asks IsPointerOverUi gets an answer for this
    // frame.
    ++_frame;
    // At most one branch runs per frame. If the button goes down and up within one frame, the
    // press is handled now and the release on the next call.
    if (input.GetMouseButtonDown(0)) {
        Press(input, registry);
    } else if (_held && input.GetMouseButton(0)) {
        Move(input);
    } else if (_held && !input.GetMouseButton(0)) {
        Release(input, registry);
    }
}

void EventSystem::Press(const Input& input, UiRegistry& registry) {
    if (_held) Release(input, registry);  // a release this loop never saw: end the old press first
    const Vector3 p = input.MousePosition();
    const Vector2 position{p.x, p.y};
    Graphic* hit = Raycast(position, registry);
    GameObject* object = hit ? &hit->GetGameObject() : nullptr;
    // Held even when nothing was hit, so the matching release still runs. The press state is
    // complete before the first handler is called.
    _held = true;
    _pressed = object;
    _lastPosition = position;
    _data = PointerEventData{};
    _data.position = _data.pressPosition = position;
    _data.canvas = CanvasAbove(object);
    _data.hit = object;
    // Each interface is searched for separately, so a button may take the click while a scroll
    // view above it takes the drag. Live checks again before each call, since an earlier handler
    // may have disabled or destroyed the next.
    FindHandler<IPointerDownHandler>(object, _down.component, _down.handler);
    FindHandler<IPointerUpHandler>(object, _up.component, _up.handler);
    FindHandler<IPointerClickHandler>(object, _click.component, _click.handler);
    FindHandler<IDragHandler>(object, _drag.component, _drag.handler);
    if (auto* h = Live<IPointerDownHandler>(_down.component, _down.handler)) h->OnPointerDown(_data);
    if (auto* h = Live<IDragHandler>(_drag.component, _drag.handler); h && h->BeginsOnPress()) BeginDrag(*h);
}

void EventSystem::BeginDrag(IDragHandler& handler) {
    _data.dragging = true;
    // With a button inside a scroll view the two components differ: the button gets its pointer-up
    // here, and the resets keep Release from sending it a second one or a click. A component that
    // handles both drag and click keeps its click.
    if (_click.component.Get() != _drag.component.Get()) {
        if (_up.component.Get() != _drag.component.Get()) {
            if (auto* h = Live<IPointerUpHandler>(_up.component, _up.handler)) h->OnPointerUp(_data);
            _up.Reset();
        }
        _click.Reset();
    }
    handler.OnBeginDrag(_data);
}

void EventSystem::Move(const Input& input) {
    const Vector3 p = input.MousePosition();
    const Vector2 position{p.x, p.y};
    if (position == _lastPosition) return;
    _data.delta = position - _lastPosition;
    _data.position = position;
    // Updated even when nothing handles drags, so the next delta covers just the latest step.
    _lastPosition = position;
    auto* h = Live<IDragHandler>(_drag.component, _drag.handler);
    if (!h) return;
    // Measured from the press, not the last position, so slow movement adds up: three steps of 4
    // pixels in one direction begin the drag at the third, at 12.
    if (!_data.dragging && glm::length(position - _data.pressPosition) >= DragThresholdPixels) {
        BeginDrag(*h);
        h = Live<IDragHandler>(_drag.component, _drag.handler);  // the call may have ended it
    }
    if (h && _data.dragging) h->OnDrag(_data);
}

void EventSystem::Release(const Input& input, UiRegistry& registry) {
    const Vector3 p = input.MousePosition();
    const Vector2 position{p.x, p.y};
    _data.delta = position - _lastPosition;
    _data.position = position;
    // Raycast afresh, as the pointer may now be over another object than the one pressed.
    Graphic* hit = Raycast(position, registry);
    _data.hit = hit ? &hit->GetGameObject() : nullptr;
    // Cleared before the handlers run, so PressedObject returns nullptr inside them.
    _held = false;
    if (auto* h = Live<IPointerUpHandler>(_up.component, _up.handler)) h->OnPointerUp(_data);
    Handle<Component> clickComponent;
    void* clickHandler = nullptr;
    // Searching up from the release hit lets a press on a button's label and a release on its icon
    // still click, since both lead to the same handler.
    FindHandler<IPointerClickHandler>(_data.hit, clickComponent, clickHandler);
    if (auto* h = Live<IPointerClickHandler>(_click.component, _click.handler);
        h && clickHandler == _click.handler && clickComponent.Get() == _click.component.Get())
        h->OnPointerClick(_data);
    // The end of the drag comes after the pointer-up and click, and its handler still sees
    // dragging as true.
    if (_data.dragging)
        if (auto* h = Live<IDragHandler>(_drag.component, _drag.handler)) h->OnEndDrag(_data);
    _data.dragging = false;
    _down.Reset();
    _up.Reset();
    _click.Reset();
    _drag.Reset();
    _pressed = nullptr;
}

}  // namespace Engine
