// WorldText: a line of text placed in the world (a gate's operation, a zapper's remaining points),
// drawn by the window's world-text pass facing the camera, depth tested unless always on top, with
// an outline so it reads on any background. Plain data: game code writes it; headless nothing
// draws it. A component, owned by its game object; hide it by deactivating that object. Main
// thread only.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class WorldText : public Component {
public:
    WorldText() = default;
    explicit WorldText(std::string initial) : text(std::move(initial)) {}

    std::string text;                                 // UTF-8; '\n' breaks a line
    Color color{1, 1, 1, 1};                          // RGBA as seen on the screen, like UI colours
    float height = 1;                                 // metres of one line, before the object's scale
    TextAnchor alignment = TextAnchor::MiddleCenter;  // how the text sits around the object's position
    bool bold = true;
    Color outlineColor{0, 0, 0, 0.85f};
    float outlineWidth = 0.08f;  // fraction of the line height; 0 for none
    // Drawn over the world, after the other labels, never hidden by what stands in front of it (a
    // label over the swarm that the nearest units would otherwise cover).
    bool alwaysOnTop = false;
    // A rounded plate behind the text in this colour (alpha 0 for none), so a label that crosses
    // another reads on its own.
    Color plateColor{0, 0, 0, 0};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
