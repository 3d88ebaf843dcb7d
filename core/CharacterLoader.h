// CharacterLoader: puts the level's victim at the goal: the object template at
// "Characters/{0:000}" for PlayData.CharacterID, built under this object when the component
// starts, its animator then playing `idleStateName`. Not the character's behaviour in the finale:
// that comes with the character's own components. A component of the main scene; a missing
// character is logged and the level goes on without one.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Zumbra::Game {

class CharacterLoader : public Engine::Component {
public:
    std::string idleStateName = "Idle";  // designer-set: the state the character plays first

protected:
    void Start() override;

private:
    // The animator that plays the character's body, on the instance's root.
    static Engine::Animator* FindAnimator(Engine::GameObject& root);
};

}  // namespace Zumbra::Game
