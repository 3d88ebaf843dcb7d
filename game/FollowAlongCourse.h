// FollowAlongCourse: keeps its object a set distance ahead of a target along the course's depth
// (world z), at the course's centre line: the boss flies ahead of the swarm this way. Not physics: the
// object's transform is set once per frame, after the updates.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

class FollowAlongCourse : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> target;
    float ahead = 14;  // metres in front of the target
    float height = 0;  // metres above the target's height

protected:
    void LateUpdate() override;
};

}  // namespace Zumbra::Game
