// GaugeNeedle: dots along the needle's angle.
#include "ui/GaugeNeedle.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace Zumbra::UI {

// Turns the object's z angle into a direction and spaces the dots evenly along it from the pivot
// to length; 90 is added because 0 means upright here, while cosine and sine measure from the
// right.
void GaugeNeedle::Place() {
    const float degrees = 90 + GetTransform().LocalEulerAngles().z;
    const float radians = degrees * 3.14159265f / 180;
    const Engine::Vector3 along{std::cos(radians), std::sin(radians), 0};
    // With a single dot the divisor is 1, which puts it at the pivot instead of dividing zero by
    // zero.
    const float last = dots.size() > 1 ? static_cast<float>(dots.size() - 1) : 1;
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (Engine::Image* dot = dots[i].Get())
            dot->GetTransform().SetLocalPosition(along * (length * static_cast<float>(i) / last));
}

}  // namespace Zumbra::UI
