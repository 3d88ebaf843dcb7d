// FinaleComponents: the finale's types that content may place ("CharacterAnimation" on a
// character's root). Not the finale's scene objects (FinaleScene builds those). Call once at
// start-up, with the game's registrations, before the first template is loaded.
#pragma once

namespace Zumbra::Game {

void RegisterFinaleComponents();

}  // namespace Zumbra::Game
