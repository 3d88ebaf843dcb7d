// Camera: the real camera that the frame is drawn from: its object's placement is the eye, its
// forward axis the view direction. Plain data: the renderer reads it, and the virtual camera rig will
// move it to the shot with the highest priority; headless nothing draws. Owned by its game object.
// Main() may be called at any time from the main thread; it scans the scene, so per-frame readers
// keep a MainCameraCache.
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

    // Counts the times any Camera was enabled, in the process.
    static unsigned long long EnableGeneration() { return Generation(); }

protected:
    void OnEnable() override { ++Generation(); }

private:
    static unsigned long long& Generation() {
        static unsigned long long generation = 0;
        return generation;
    }
};

// Camera::Main(), remembered: the scene is searched again only when a camera has been enabled since
// the last search; the one found reads as none while it is off or gone. For per-frame readers (the
// camera rig, the renderer).
class MainCameraCache {
public:
    Camera* Get() {
        Camera* camera = _camera.Get();
        if (_generation == Camera::EnableGeneration())
            return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
        _generation = Camera::EnableGeneration();
        camera = Camera::Main();
        _camera = camera;
        return camera;
    }

private:
    Handle<Camera> _camera;
    unsigned long long _generation = ~0ull;  // Camera::EnableGeneration() at the last search
};

}  // namespace Engine
