// WorldText: a line of text placed in the world (a gate's operation, a zapper's remaining points).
// Plain data: game code writes it, the renderer that comes with the window draws it; headless nothing
// draws it. A component, owned by its game object; hide it by deactivating that object. Main thread.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Zumbra::Game {

class WorldText : public Engine::Component {
public:
    WorldText() = default;
    explicit WorldText(std::string initial) : text(std::move(initial)) {}

    std::string text;                 // UTF-8
    Engine::Color color{1, 1, 1, 1};  // linear RGBA
    float height = 1;                 // metres of one line, before the object's scale
};

}  // namespace Zumbra::Game
