// VirtualCameraManager: picks the shot for each phase of a level by giving one of the level's
// virtual cameras the top priority; the rig then blends the real camera to it. Not the rig and not
// the shots themselves (content). A scene component, owned by its object. Main thread only.
#pragma once

#include <vector>

#include "engine/render/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "game/ComponentRef.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (SwarmComponents) and copied whole with a clone.
struct VirtualCameraManagerSettings {
    // One camera per VirtualCameraManager::CameraType, in that order.
    std::vector<ComponentRef<Engine::VirtualCamera>> cameras;

    bool operator==(const VirtualCameraManagerSettings&) const = default;
};

class VirtualCameraManager : public Engine::Component, public VirtualCameraManagerSettings {
public:
    // Index into `cameras`.
    enum class CameraType { Game = 0, Bite = 1, Multiplier = 2, Result = 3 };

    static constexpr int ActivePriority = 99;
    static constexpr int IdlePriority = 0;

    VirtualCameraManager() = default;
    explicit VirtualCameraManager(VirtualCameraManagerSettings settings)
        : VirtualCameraManagerSettings(std::move(settings)) {}

    // The camera of `type` gets priority 99, every other one 0. Missing cameras are skipped; a type
    // beyond the list gives every camera 0.
    void Switch(CameraType type) {
        const auto wanted = static_cast<std::size_t>(type);
        for (std::size_t i = 0; i < cameras.size(); ++i)
            if (Engine::VirtualCamera* camera = cameras[i].Get())
                camera->priority = i == wanted ? ActivePriority : IdlePriority;
    }

protected:
    void RemapReferences(const Engine::CloneMap& map) override {
        for (auto& camera : cameras)
            camera.Remap(map);
    }
};

}  // namespace Zumbra::Game
