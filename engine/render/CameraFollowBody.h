// CameraFollowBody: how a virtual camera follows its target: at a fixed offset from it, catching up
// with a lag per axis of the camera's own frame. Plain data for the camera rig, which applies it
// when it moves the real camera (with the renderer); game code only tunes it. A component on the
// virtual camera's object, owned by it. Main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class CameraFollowBody : public Component {
public:
    Vector3 followOffset{0, 0, -10};  // metres from the target, in the target's frame
    // How sluggishly the camera catches up with its target along its right, up and forward axes:
    // roughly the seconds to close most of a gap; 0 is rigid. At least 0.
    float xDamping = 1;
    float yDamping = 1;
    float zDamping = 1;
};

}  // namespace Engine
