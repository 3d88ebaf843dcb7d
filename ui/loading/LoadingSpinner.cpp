// LoadingSpinner: dots that follow the icon's angle.
#include "ui/loading/LoadingSpinner.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace Zumbra::Loading {

void LoadingSpinner::Place() {
    const float angle = GetTransform().LocalEulerAngles().z;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        Engine::Image* dot = dots[i].Get();
        if (!dot) continue;
        // The icon turns clockwise (towards negative angles); the dots trail it.
        const float degrees = 90 + angle + spacing * static_cast<float>(i);
        const float radians = degrees * 3.14159265f / 180;
        dot->GetTransform().SetLocalPosition({radius * std::cos(radians), radius * std::sin(radians), 0});
        dot->color.a = 1 - static_cast<float>(i) / static_cast<float>(dots.size());
    }
}

}  // namespace Zumbra::Loading
