// BugZapper: a hazard that blocks the way. Its body is a "BreakableObstacle" trigger, so the swarm is
// held in front of it (PlayerCollider) and pays one unit per hit interval, on real time, until the
// zapper's hit points are used up; then it breaks, switches its collider off (releasing the swarm)
// and shows its broken look. Not a gimmick: it never goes through GimmickCalculator. A component on
// the zapper, owned by it; set up at its start. Main thread only.
#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/ComponentRef.h"
#include "game/EffectTemplate.h"
#include "game/UnitDrain.h"
#include "game/WorldText.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone.
struct BugZapperSettings : UnitDrainSettings {
    ComponentRef<Engine::MeshRenderer> frameRenderer;   // blend shape 0 shows wear
    ComponentRef<Engine::MeshRenderer> netRenderer;     // blend shape 0 shows wear; hidden when broken
    Engine::Handle<Engine::GameObject> electricEffect;  // switched off when broken
    Engine::Handle<Engine::GameObject> clashEffect;     // switched on when broken
    EffectTemplate electricShockEffect;                 // once for every frame in which damage grew
    Engine::Handle<Engine::GameObject> lockIcon;        // shown while the zapper blocks the way
    ComponentRef<WorldText> hpLabel;                    // the remaining hit points

    bool operator==(const BugZapperSettings&) const = default;
};

class BugZapper : public Engine::Component, public BugZapperSettings {
public:
    BugZapper() = default;
    explicit BugZapper(BugZapperSettings settings) : BugZapperSettings(std::move(settings)) {}
    // A clone has the settings and none of the hits.
    BugZapper(const BugZapper&) = default;

    // Writes hp - damage, in decimal digits, into hpLabel.
    void UpdateHpLabel();

    int Damage() const { return _drain.Damage(); }
    bool IsBroken() const { return _drain.IsBroken(hp); }

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnDamaged();

    UnitDrain _drain;
};

}  // namespace Zumbra::Game
