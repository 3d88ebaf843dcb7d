// RVButton: the part every advert button of the title shares: a cover laid over the button while no
// rewarded advert is ready, and the button's clicks passed on only while the cover is off. Not the
// offer itself: the screen that owns the button decides what the advert is for. A component beside
// the button; its watch and its click stream end with its object. Main thread only.
#pragma once

#include "engine/rx/Observable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Zumbra::UI {

class RVButton : public Engine::Component {
public:
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::GameObject> cover;  // shows the button as unavailable

    // The button's clicks while the cover is not shown.
    Engine::Rx::Observable<Engine::Rx::Unit> OnClickAsObservable() const;

protected:
    void Start() override;
};

}  // namespace Zumbra::UI
