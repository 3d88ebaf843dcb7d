// StageLoader: puts the course of the level being played in the scene: the object template at
// "Stages/{0:000}" for PlayData.StageID, built under this object when the component starts.
// Not the course's logic: the gates, drops and hazards bring their own components. A component of
// the main scene; missing content is logged and the level goes on without a course.
#pragma once

#include "engine/scene/Component.h"

namespace Zumbra::Game {

class StageLoader : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace Zumbra::Game
