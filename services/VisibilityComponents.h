// The components that show an object only where a device, a build or a player's law applies. Each
// decides once, for the object it is created on; later changes are not followed. Added to UI objects
// by the scene; main thread only.
//   ActiveOnlyIOS          hides its object: this is not the iOS build.
//   ActiveOnlyGDPRApplied  hides its object until the kit has initialised (the advert service is
//                          started then), then shows it when data-protection consent applies to
//                          this player. It waits with a handle, so an object destroyed before the
//                          check is simply skipped.
//   ActiveExceptCNBuild    does nothing: this is not the China build, so its object keeps its state.
#pragma once

#include "engine/scene/Component.h"

class ActiveOnlyIOS : public Engine::Component {
protected:
    void OnCreate() override;
};

namespace Zumbra {

class ActiveOnlyGDPRApplied : public Engine::Component {
protected:
    void OnCreate() override;
};

class ActiveExceptCNBuild : public Engine::Component {};

}  // namespace Zumbra
