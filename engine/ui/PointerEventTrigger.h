// PointerEventTrigger: the pointer events of one object as streams, for code that would rather
// subscribe than implement the handler interfaces (a full-screen background that starts the level
// when touched). Needs a raycast-target graphic on the object or a child to be hit. Owned by its
// game object; the streams end with it. Main thread only.
#pragma once

#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class PointerEventTrigger : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler {
public:
    PointerEventTrigger() = default;
    // A clone has streams of its own, with no subscribers.
    PointerEventTrigger(const PointerEventTrigger& other) : Component(other) {}

    Rx::Observable<PointerEventData> OnPointerDownAsObservable() const { return _down.AsObservable(); }
    Rx::Observable<PointerEventData> OnPointerUpAsObservable() const { return _up.AsObservable(); }
    Rx::Observable<PointerEventData> OnPointerClickAsObservable() const { return _click.AsObservable(); }

    void OnPointerDown(const PointerEventData& e) override { _down.OnNext(e); }
    void OnPointerUp(const PointerEventData& e) override { _up.OnNext(e); }
    void OnPointerClick(const PointerEventData& e) override { _click.OnNext(e); }

private:
    Rx::Subject<PointerEventData> _down, _up, _click;
};

}  // namespace Engine
