// ActiveOnlyHapticSupported: one check at creation.
#include "services/ActiveOnlyHapticSupported.h"

#include "engine/scene/GameObject.h"
#include "services/HapticManager.h"

namespace Zumbra {

void ActiveOnlyHapticSupported::OnCreate() {
    if (!HapticManager::IsSupported()) GetGameObject().SetActive(false);
}

}  // namespace Zumbra
