// UnitDrain: the hits of a hazard that holds the swarm and takes a unit a hit until its hit points
// are spent (the bug zapper, the goal net). One rule for both, so that they cannot drift apart: the
// hit points and rhythm they share, when the hits start and stop, the wear, the buzz, and the body
// switched off when they break. Not their looks: each hazard shows its damage its own way.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "core/PlayData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/Watch.h"
#include "engine/scene/Component.h"
#include "game/ComponentRef.h"
#include "services/HapticManager.h"

namespace Zumbra::Game {

// Designer-set, the part of a hazard's settings that the hits read.
struct UnitDrainSettings {
    int hp = 1;                                           // units needed to break the hazard
    float hitInterval = 1;                                // seconds of real time between two hits
    ComponentRef<Engine::Physics::BoxCollider> collider;  // the body; switched off when broken

    bool operator==(const UnitDrainSettings&) const = default;
};

// One hit: a unit leaves the swarm and the hazard takes a point of damage. False, with nothing
// changed, once the hazard is broken or the swarm is empty: the caller stops its hits then.
inline bool DrainOneUnit(int& damage, int hp) {
    PlayData& play = PlayData::Instance();
    if (damage >= hp || play.UnitCount() <= 0) return false;
    damage = std::min(damage + 1, hp);
    play.SetUnitCount(play.UnitCount() - 1);
    return true;
}

// The running hits of one hazard, a member of its component. Copying gives a drain that has taken
// no hits and started nothing, so a cloned hazard starts whole.
class UnitDrain {
public:
    UnitDrain() = default;
    UnitDrain(const UnitDrain&) {}
    UnitDrain& operator=(const UnitDrain&) = delete;

    // From `owner`'s start: the first contact with the settings' collider (from an object tagged
    // `tag`; any object when empty) hits at once and then every hitInterval, until the hazard breaks
    // or the swarm is empty. In every frame in which the damage grew (several hits within one frame
    // show as one) it buzzes, switches the collider off once broken, then calls `onDamaged`.
    // `settings` is the owner's own and lives as long as it does.
    template <class OnDamaged>
    void Start(Engine::Component& owner, const UnitDrainSettings& settings, std::string tag, OnDamaged onDamaged) {
        if (Engine::Physics::BoxCollider* body = settings.collider.Get()) {
            body->OnTriggerEnterAsObservable()
                .Where([tag = std::move(tag)](Engine::Physics::Collider* other) {
                    return tag.empty() || other->GetGameObject().CompareTag(tag);
                })
                .First()
                .Subscribe([this, &owner, &settings] {
                    _hits = Engine::Rx::Timer(0, settings.hitInterval).Subscribe([this, &owner, &settings] {
                        if (owner.IsDestroyed() || !DrainOneUnit(_damage, settings.hp)) _hits.Dispose();
                    });
                })
                .AddTo(owner.Disposables());
        }
        Engine::Rx::ObserveEveryValueChanged(owner, [this] { return _damage; })
            .Skip(1)
            .Subscribe([this, &settings, onDamaged = std::move(onDamaged)] {
                HapticManager::ImpactMedium();
                if (IsBroken(settings.hp))
                    if (Engine::Physics::BoxCollider* body = settings.collider.Get()) body->SetEnabled(false);
                onDamaged();
            })
            .AddTo(owner.Disposables());
    }

    int Damage() const { return _damage; }  // hits taken, 0 to hp
    bool IsBroken(int hp) const { return _damage >= hp; }
    // The damage as a blend-shape weight: 0 whole, 100 broken.
    float Wear(int hp) const { return static_cast<float>(_damage) / static_cast<float>(hp) * 100.0f; }

private:
    int _damage = 0;
    Engine::Rx::Subscription _hits;
};

}  // namespace Zumbra::Game
