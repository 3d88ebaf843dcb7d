// ActiveOnlyHapticSupported: keeps its object shown only where haptics are supported (always, on
// this Android build), deciding once when it is created. Not a live switch: later changes of
// support are not followed. Added to UI objects by the scene; main thread only.
#pragma once

#include "engine/scene/Component.h"

namespace Zumbra {

class ActiveOnlyHapticSupported : public Engine::Component {
protected:
    void OnCreate() override;
};

}  // namespace Zumbra
