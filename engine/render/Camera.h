// Camera: the real camera that the frame is drawn from: its object's placement is the eye, its
// forward axis the view direction. Plain data: the renderer reads it, and the virtual camera rig will
// move it to the shot with the highest priority; headless nothing draws. Owned by its game object.
// Main() may be called at any time from the main thread; it scans the scene, so cache its answer.
#pragma once

#include "engine/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;   // metres
    float farClip = 1000;    // metres

    // The main camera: the first active and enabled Camera (creation order) on an object tagged
    // "MainCamera", else the first active and enabled Camera at all; nullptr when there is none.
    static Camera* Main() {
        Camera* first = nullptr;
        for (Component* c : Runtime::Current().Scenes().Components()) {
            auto* camera = dynamic_cast<Camera*>(c);
            if (!camera || !camera->IsActiveAndEnabled()) continue;
            if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
            if (!first) first = camera;
        }
        return first;
    }
};

}  // namespace Engine
