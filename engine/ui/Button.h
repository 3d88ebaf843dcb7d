// Button: a widget that reports clicks: a pointer going down and coming up on it (or on a child
// of it) while it is interactable. Not a graphic: its look is its target graphic. Owned by its game
// object; its click stream ends with it. Main thread only.
#pragma once

#include "engine/Globals.h"
#include "engine/rx/Subject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Button() = default;
    // A clone has its own click stream, with no subscribers.
    Button(const Button& other) : Selectable(other) {}

    // One event per click.
    Rx::Observable<Rx::Unit> OnClickAsObservable() const { return _onClick.AsObservable(); }
    // One event per click of any button of the run, before the button's own subscribers hear it
    // (the sound of a tap, whatever the button does next).
    static Rx::Observable<Rx::Unit> OnAnyClick() { return AnyClick().subject.AsObservable(); }
    // Clicks as a finger would: only when IsInteractable(). Returns whether it clicked.
    bool Click();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    struct AnyClickState {
        Rx::Subject<Rx::Unit> subject;
    };
    static AnyClickState& AnyClick() { return Globals::Of<AnyClickState>(); }
    Rx::Subject<Rx::Unit> _onClick;
};

}  // namespace Engine
