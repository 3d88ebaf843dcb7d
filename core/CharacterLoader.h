// CharacterLoader: puts the level's victim at the goal: the object template at
// "Characters/{0:000}" for PlayData.CharacterID, built under this object when the component
// starts, then playing `idleStateName` through the CharacterAnimation on the instance's root. Not
// the character's behaviour in the finale: that comes with the character's own components. A
// component of the main scene; a missing character is logged and the level goes on without one.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Zumbra::Game {

class CharacterLoader : public Engine::Component {
public:
    std::string idleStateName = "Idle";  // designer-set: the state the character plays first

protected:
    void Start() override;

private:
    // Plays the idle state on the instance: through its CharacterAnimation, else (logged) on the
    // root's own animator, so that a character without its finale still stands and breathes.
    void PlayIdle(Engine::GameObject& root, const std::string& address) const;
};

}  // namespace Zumbra::Game
