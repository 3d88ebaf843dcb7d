// The visibility components: one decision each.
#include "services/VisibilityComponents.h"

#include "engine/scene/GameObject.h"
#include "kit/ConsentDialog.h"
#include "kit/Kit.h"

// Both components hide their object at creation; the GDPR one then leaves the final state to a
// callback run by the kit.
void ActiveOnlyIOS::OnCreate() {
    GetGameObject().SetActive(false);
}

namespace Zumbra {

void ActiveOnlyGDPRApplied::OnCreate() {
    Engine::Handle<Engine::GameObject> object(GetGameObject());
    object->SetActive(false);
    // Captures the handle and not this, so the callback never touches the component.
    Vantrel::TovikKit::Kit::WhenInitialized([object] {
        if (Engine::GameObject* o = object.Get()) o->SetActive(Vantrel::TovikKit::ConsentDialog::IsGdprApplicable());
    });
}

}  // namespace Zumbra
