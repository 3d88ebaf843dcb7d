// BackgroundLoader: puts the scenery of the level's area in the scene and sets its lighting: the
// object template at "Backgrounds/{0:000}" built under this object, then the render settings at
// "Lighting/{0:000}" put in force, both for PlayData.BackgroundID, when the component starts.
// Not a renderer: the settings stay in force until the next background applies its own. A
// component of the main scene; missing content is logged and that part of the look is skipped.
#pragma once

#include "engine/scene/Component.h"

namespace Zumbra::Game {

class BackgroundLoader : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace Zumbra::Game
