// FinaleComponents: the builders of the finale's content entries.
#include "finale/FinaleComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "finale/CharacterAnimation.h"

namespace Zumbra::Game {

void RegisterFinaleComponents() {
    Engine::ComponentRegistry::RegisterSettings<CharacterAnimation>("CharacterAnimation", ReadCharacterAnimation);
}

}  // namespace Zumbra::Game
