// PlayerUnitAnimation: one unit's part of the finale. It flies at its own wing-beat phase, takes its
// copy of the frozen bite pose when it is set up, and reacts to the finale's events: at the goal
// nets it bites the air (AttackMultiplier); at Bite it picks a spot on the victim with a ray, flies
// there and holds on (Bite); at BloodSucking on a cleared level it sinks in and swells (SuckBlood);
// at Slap it is knocked away (FlyAway). A unit in the pool (inactive) ignores all four. Not the
// skin (PlayerUnitSkinLoader) nor the frozen template (PlayerUnitMeshBaker). A component on every
// unit, owned by it; everything it starts ends with the unit. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "finale/PlayerUnitMeshBaker.h"
#include "game/ComponentRef.h"
#include "game/PlayerUnitSkinLoader.h"

namespace Engine {
class Animator;
}

namespace Zumbra::Game {

// Designer-set; copied whole with a clone. Distances are metres, angles degrees, times seconds of
// game time.
struct PlayerUnitAnimationSettings {
    // The bite rays: pitch (x, positive is down) and yaw (y) drawn uniformly from these (min, max)
    // ranges, turning the world's forward; cast on the "BiteTarget" layer from the player object
    // moved by biteOrigin (world axes). At the bite the swarm is 3 m up and half a metre short of
    // the victim, so rays from there would all land on the head and shoulders: they start level with
    // the victim's waist, 1.2 m further back, and fan out over its back and sides from head to shins.
    Engine::Vector3 biteOrigin{0, -1.9f, -1.2f};
    Engine::Vector2 biteRangeV{-28, 30};
    Engine::Vector2 biteRangeH{-22, 22};
    // Rays tried before a unit gives up and bites where it is (ranges that miss the victim).
    int biteSearchMax = 32;
    // Sizes for this game's world (metres; a victim 1.8 m tall, units half a metre long): landed
    // units shrink so that the body still shows between them, and sink a few centimetres into it
    // rather than far below the ground.
    float biteScale = 0.28f;      // the unit's scale once it has landed
    float suckDepth = 0.15f;      // how far it sinks against its up when the sucking rate is full
    float suckSwell = 1.5f;       // its scale then, times its scale at the bite
    float flyAwayDistance = 40;   // how far a slap sends it, over FlyAwaySeconds: out of sight, seen going

    bool operator==(const PlayerUnitAnimationSettings&) const = default;
};

class PlayerUnitAnimation : public Engine::Component, public PlayerUnitAnimationSettings {
public:
    static constexpr int BiteTargetLayer = 8;
    static constexpr float BiteDelayMax = 0.3f;   // a unit's bite starts this much later at most
    static constexpr float BiteToBaked = 0.7f;    // from playing "Bite" to the frozen copy
    static constexpr float LandSeconds = 1;       // flight to the bite point
    static constexpr float FlyAwaySeconds = 1.5f;
    static constexpr float ShakeSeconds = 2;

    // Designer-set: the unit's skin loader. The baker is the scene's; left empty, it is searched
    // for when the unit is set up.
    ComponentRef<PlayerUnitSkinLoader> skinLoader;
    Engine::Handle<PlayerUnitMeshBaker> meshBaker;

    PlayerUnitAnimation();
    explicit PlayerUnitAnimation(PlayerUnitAnimationSettings settings);
    // A clone starts afresh (no copy of the frozen pose, no bite) and draws from the same visual
    // stream as its source.
    PlayerUnitAnimation(const PlayerUnitAnimation& other);

    void AttackMultiplier();
    void Bite();
    void SuckBlood();
    void FlyAway();
    void SwitchToBakedMesh();

    // This unit's copy of the frozen pose (nullptr until it has one), and whether it shows it.
    Engine::GameObject* BakedMesh() const { return _bakedMesh.Get(); }
    bool IsBaked() const { return _baked; }
    // Whether the last Bite found a target, and the running bite sequence.
    bool HasBiteTarget() const { return _hasTarget; }
    const Engine::Tweens::Sequence& BiteSequence() const { return _tween; }

protected:
    void OnCreate() override;
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // Draws for looks alone: a stream of its own, seeded from a peek at the run's source, shared by
    // a template and its clones, so the run's own draws stay as they are.
    // The swarm sinks in together: the units that start sucking in one frame share one tween, each
    // placed from the same value as its own tween would have had (while its object lives).
    struct SuckGroup {
        struct Member {
            Engine::Handle<Engine::GameObject> link;
            PlayerUnitAnimation* unit;
        };
        std::vector<Member> members;
        Engine::Tweens::Tween tween;
        std::int64_t frame = -1;
        float end = 0;
    };
    struct Shared {
        Engine::Random random;
        bool missReported = false;
        std::shared_ptr<SuckGroup> suck;
        // The scene's baker as the first unit to look found it, so the rest of the swarm need not
        // search every component of the scene again (searched anew once it is gone).
        Engine::Handle<PlayerUnitMeshBaker> baker;
    };

    Engine::Tasks::Task<> StartAtRandomPhase();
    Engine::Tasks::Task<> TakeBakedCopy();
    Engine::Animator* SkinAnimator();
    void PlayBite();
    void Land();
    void SetSuck(float t);

    std::shared_ptr<Shared> _shared;
    Engine::Handle<Engine::Animator> _skinAnimator;
    Engine::Handle<Engine::GameObject> _bakedMesh;
    Engine::Tweens::Sequence _tween;
    bool _baked = false;
    // The last Bite's target: where the ray met it, its outward normal, and its object.
    bool _hasTarget = false;
    Engine::Vector3 _hitPoint{0}, _hitNormal{0, 1, 0};
    Engine::Handle<Engine::GameObject> _hitObject;
    // SuckBlood's ends, world position and local scale.
    Engine::Vector3 _suckFrom{0}, _suckTo{0}, _scaleFrom{1}, _scaleTo{1};
};

}  // namespace Zumbra::Game
