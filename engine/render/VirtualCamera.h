// VirtualCamera: one shot of the camera rig: where the real camera should be and what it follows.
// The real camera takes the shot of the highest priority and blends between shots (CameraBrain, which
// also moves the shot's own transform after its targets). Plain data; not the real camera (see
// Camera). A component owned by its game object; how it follows is the CameraFollowBody on the same
// object, if any. While enabled it is listed with the brain. Main thread only.
#pragma once

#include "engine/render/CameraBrain.h"
#include "engine/render/CameraFollowBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class VirtualCamera : public Component {
public:
    int priority = 10;          // the highest live shot wins; equal ones: the latest enabled
    Handle<GameObject> follow;  // the target the follow body keeps in frame; empty: none
    Handle<GameObject> lookAt;  // the target the camera aims at; empty: keeps its rotation

    // The follow body on this camera's object, or nullptr when the shot stands still.
    CameraFollowBody* FollowBody() const { return GetGameObject().GetComponent<CameraFollowBody>(); }

protected:
    void OnEnable() override { CameraBrain::Current().Add(*this); }
    void OnDisable() override {
        if (CameraBrain::Exists()) CameraBrain::Current().Remove(*this);
    }
    void RemapReferences(const CloneMap& map) override {
        if (GameObject* target = follow.Get()) follow = map.Map(target);
        if (GameObject* target = lookAt.Get()) lookAt = map.Map(target);
    }

private:
    friend class CameraBrain;
    unsigned long long _enableSerial = 0;  // set by the brain: later enables win ties
};

}  // namespace Engine
