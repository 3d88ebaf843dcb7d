// RaycastHit: where a ray cast first met a collider. Plain data, not kept by anyone: the collider
// pointer is valid until the end of the frame of the cast (keep a Handle<Collider> to hold on to it).
#pragma once

#include "engine/math/Math.h"

namespace Engine::Physics {

class Collider;

struct RaycastHit {
    Vector3 point{0, 0, 0};   // world, metres
    Vector3 normal{0, 0, 0};  // world, unit length, the outward normal of the face that was hit
    float distance = 0;       // metres from the ray's origin
    Collider* collider = nullptr;
};

}  // namespace Engine::Physics
