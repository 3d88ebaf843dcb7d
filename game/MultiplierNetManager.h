// MultiplierNetManager: the row of goal nets of the optional goal-net stage, and the scene's one
// manager of it. With the stage switched off (RemoteConfigManager::IsGoalMultiplierEnabled, off in
// the shipped configuration) it hides the nets for the whole level and does nothing else. Switched
// on, it shows them at MultiplierStart and, once every net is broken or the swarm is used up, sets
// PlayData.MultiplierRate from the nets broken and publishes MultiplierEnd. Not the finale, which
// publishes MultiplierStart. A scene singleton: a second manager destroys its own object when
// created. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "engine/Globals.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/task/Task.h"
#include "game/ComponentRef.h"
#include "game/MultiplierNet.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone.
struct MultiplierNetManagerSettings {
    std::vector<ComponentRef<MultiplierNet>> nets;  // in the order the swarm meets them

    bool operator==(const MultiplierNetManagerSettings&) const = default;
};

class MultiplierNetManager : public Engine::Component, public MultiplierNetManagerSettings {
public:
    // Seconds of game time between seeing the end of the stage and MultiplierEnd, so the last
    // break can be seen.
    static constexpr float EndDelay = 0.5f;

    MultiplierNetManager() = default;
    explicit MultiplierNetManager(MultiplierNetManagerSettings settings)
        : MultiplierNetManagerSettings(std::move(settings)) {}

    // The scene's manager: the remembered one, or the first found in the scene (inactive objects
    // included), which is then remembered; nullptr when there is none.
    static MultiplierNetManager* Instance();

    // The transform of the first net still alive, or nullptr once every net is broken.
    Engine::Transform* CurrentNet() const;
    // No net alive (also true for an empty row).
    bool IsClashedAll() const;
    // Nets broken so far.
    int BrokenCount() const;

    // The stage switch, as the whole goal sequence reads it (the scene's net manager, the flock's
    // spread, the finale's director). Tests may force it; std::nullopt follows the configuration again.
    static bool IsStageEnabled();
    static void OverrideStageSwitchForTests(std::optional<bool> enabled) { S().switchOverride = enabled; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        for (auto& net : nets)
            net.Remap(map);
    }

private:
    Engine::Tasks::Task<> Stage();

    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        Engine::Handle<MultiplierNetManager> instance;
        std::optional<bool> switchOverride;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Zumbra::Game
