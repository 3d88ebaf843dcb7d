// PlayerUnitAnimation: the bite, the sucking and the slap of one unit.
#include "finale/PlayerUnitAnimation.h"

#include <string>

#include <glm/gtx/quaternion.hpp>
#include <spdlog/spdlog.h>

#include "core/AppConst.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "core/TransformExtensions.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "skin/SkinConditionManager.h"

namespace Zumbra::Game {

using Engine::GameObject;
using Engine::Vector3;
namespace Tweens = Engine::Tweens;

namespace {
constexpr float ShakeStrength = 3;
constexpr int ShakeVibrato = 10;
constexpr float ShakeRandomness = 90;
constexpr float FlyPitchMin = 20, FlyPitchMax = 45, FlyYawMin = -20, FlyYawMax = -10;

// The turn that takes direction `from` onto `to` (both unit length).
Engine::Quaternion FromTo(const Vector3& from, const Vector3& to) { return glm::rotation(from, to); }
}  // namespace

PlayerUnitAnimation::PlayerUnitAnimation() : PlayerUnitAnimation(PlayerUnitAnimationSettings{}) {}

PlayerUnitAnimation::PlayerUnitAnimation(PlayerUnitAnimationSettings settings)
    : PlayerUnitAnimationSettings(settings) {}

// A clone shares the random source, the baker found and the sucking group through _shared. The
// tween, the bite target and the baked state are not copied: each unit begins unbitten.
PlayerUnitAnimation::PlayerUnitAnimation(const PlayerUnitAnimation& other)
    : Component(other),
      PlayerUnitAnimationSettings(other),
      skinLoader(other.skinLoader),
      meshBaker(other.meshBaker),
      _shared(other._shared) {}

// Only the skin loader belongs to the unit itself. The baker is one object for the whole swarm, so
// clones keep pointing at the same one.
void PlayerUnitAnimation::RemapReferences(const Engine::CloneMap& map) {
    skinLoader.Remap(map);
}

void PlayerUnitAnimation::OnCreate() {
    // A unit copied from one that already has _shared keeps it, so the random source is seeded
    // once for them all.
    if (!_shared) {
        // A peek: the run's source is copied, not advanced.
        Engine::Random peek = Engine::Runtime::Current().Rng();
        _shared = std::make_shared<Shared>();
        _shared->random.Seed(peek.Next() ^ 0xb17e5eedULL);
    }
}

void PlayerUnitAnimation::Start() {
    // One subscription for the four events (each unit reacts to each at most once, so its place
    // among the other subscribers is what four made here one after the other would have).
    GameEventManager::OnAnyReceivedAsObservable()
        .Subscribe([this](GameEvent e) {
            // The subscription outlives deactivation, so inactive units must be turned away here.
            if (!GetGameObject().ActiveInHierarchy()) return;
            switch (e) {
                case GameEvent::MultiplierStart: AttackMultiplier(); break;
                case GameEvent::Bite: Bite(); break;
                case GameEvent::BloodSucking:
                    // In a level that is not cleared the units stay as they bit; on an ordinary
                    // level the Slap event then throws them off.
                    if (PlayData::Instance().IsCleared()) SuckBlood();
                    break;
                case GameEvent::Slap: FlyAway(); break;
                default: break;
            }
        })
        .AddTo(Disposables());

    Engine::Tasks::Start(*this, StartAtRandomPhase());
    Engine::Tasks::Start(*this, TakeBakedCopy());
}

// Null until the skin has loaded, so callers check the result. The lookup is repeated only while
// the stored handle leads to nothing.
Engine::Animator* PlayerUnitAnimation::SkinAnimator() {
    // The skin may have been replaced since it was taken (a new selection): follow the new one.
    if (!_skinAnimator.Get())
        if (PlayerUnitSkinLoader* loader = skinLoader.Get(); loader && loader->IsLoaded())
            _skinAnimator = loader->Skin()->GetComponent<Engine::Animator>();
    return _skinAnimator.Get();
}

Engine::Tasks::Task<> PlayerUnitAnimation::StartAtRandomPhase() {
    co_await Engine::Tasks::WaitUntil([this] {
        const PlayerUnitSkinLoader* loader = skinLoader.Get();
        return loader && loader->IsLoaded();
    });
    Engine::Animator* animator = SkinAnimator();
    if (!animator) co_return;
    const std::string state(animator->GetCurrentAnimatorStateInfo(0).name);
    // Restarts the state already playing at a random point, so that the swarm does not move in
    // step.
    if (!state.empty()) animator->Play(state, 0, _shared->random.Value());
}

// Looks for the baker in three places: the unit's own reference, the one another unit has found,
// then the scene. A baker found in the scene is shared, which spares the rest of the swarm the
// search.
Engine::Tasks::Task<> PlayerUnitAnimation::TakeBakedCopy() {
    if (!meshBaker.Get()) {
        if (!_shared->baker.Get())
            _shared->baker = Engine::Runtime::Current().Scenes().FindObjectOfType<PlayerUnitMeshBaker>(false);
        meshBaker = _shared->baker;
    }
    if (!meshBaker.Get()) co_return;
    co_await Engine::Tasks::WaitUntil([this] {
        const PlayerUnitMeshBaker* baker = meshBaker.Get();
        const PlayerUnitSkinLoader* loader = skinLoader.Get();
        // A baker that has gone also ends the wait; otherwise the task would wait for it for good.
        // The null check after the wait then leaves the unit without a copy.
        return !baker || (baker->IsReady() && loader && loader->IsLoaded());
    });
    PlayerUnitMeshBaker* baker = meshBaker.Get();
    GameObject* copy = baker ? baker->Duplicate() : nullptr;
    if (!copy) co_return;
    // A copy exists only if the baker did, so the wait ended with the loader present and loaded.
    // That is why skinLoader is used here without a check.
    Engine::Transform* holder = skinLoader->Skin()->GetTransform().Parent();
    // The copy becomes a sibling of the skin with a reset local transform. It can therefore stay
    // visible when SwitchToBakedMesh turns the skin off.
    copy->GetTransform().SetParent(holder, false);
    TransformExtensions::ResetTransform(copy->GetTransform());
    copy->SetActive(_baked);  // a unit that already bit shows it at once
    _bakedMesh = *copy;
}

void PlayerUnitAnimation::PlayBite() {
    if (Engine::Animator* animator = SkinAnimator()) animator->Play("Bite");
}

void PlayerUnitAnimation::SwitchToBakedMesh() {
    // Both AttackMultiplier and Bite lead here. Without this return a second call would turn a
    // bottom-first unit again.
    if (_baked) return;  // the look goes one way only
    _baked = true;
    if (PlayerUnitSkinLoader* loader = skinLoader.Get(); loader && loader->IsLoaded())
        loader->Skin()->SetActive(false);
    // If the copy is not there yet, _baked is already set and TakeBakedCopy shows it on arrival.
    if (GameObject* baked = _bakedMesh.Get()) baked->SetActive(true);
    if (Skin::SkinConditionManager::CheckBottomBiteSkin(SaveData::SelectedSkin())) {
        // Bottom first: the unit turns its nose up, so that its underside leads.
        Engine::Transform& t = GetTransform();
        // A world-space turn, so it multiplies from the left. A unit facing (0,0,1) with up
        // (0,1,0) ends up facing (0,1,0), and its underside points along the old (0,0,1).
        t.SetRotation(FromTo(t.Forward(), t.Up()) * t.Rotation());
    }
}

void PlayerUnitAnimation::AttackMultiplier() {
    _tween = Tweens::NewSequence()
                 .AppendCallback([this] { PlayBite(); })
                 .AppendInterval(BiteToBaked)
                 .AppendCallback([this] { SwitchToBakedMesh(); })
                 .SetLink(GetGameObject());
}

// Picks the target at once, then plays the bite after a random delay, swaps to the baked mesh and,
// if a ray hit, flies to the point and lands. Without a hit the sequence ends at the swap and the
// unit stays where it is.
void PlayerUnitAnimation::Bite() {
    Engine::Transform& t = GetTransform();
    Engine::Random& random = _shared->random;
    // Measured from the root of the hierarchy, not from the unit, so units under one root cast
    // from the same point and only the angles differ.
    const Vector3 origin = t.Root().Position() + biteOrigin;
    _hasTarget = false;
    for (int attempt = 0; attempt < biteSearchMax && !_hasTarget; ++attempt) {
        const float pitch = random.Range(biteRangeV.x, biteRangeV.y);
        const float yaw = random.Range(biteRangeH.x, biteRangeH.y);
        const Vector3 direction = Engine::Math::Euler(Vector3(pitch, yaw, 0)) * Vector3(0, 0, 1);
        // The mask admits the bite layer alone, so other colliders, the swarm's included, cannot
        // block the ray. The first hit ends the search.
        if (auto hit = Engine::Physics::Raycast(origin, direction, std::numeric_limits<float>::infinity(),
                                                Engine::Physics::LayerMask(BiteTargetLayer))) {
            _hasTarget = true;
            _hitPoint = hit->point;
            _hitNormal = hit->normal;
            _hitObject = hit->collider->GetGameObject();
        }
    }
    if (GameObject* target = _hitObject.Get(); target && _hasTarget) {
        // The whole swarm may land on this part: room for all of it under it, before anyone lands.
        Engine::Transform& at = target->GetTransform();
        // The unit's siblings, itself included, stand for the swarm: a part with 12 children and a
        // swarm of 200 gets room for 212.
        const std::size_t swarm = t.Parent() ? t.Parent()->ChildCount() : 1;
        at.ReserveChildren(at.ChildCount() + swarm);
    }
    if (!_hasTarget && !_shared->missReported) {
        _shared->missReported = true;
        spdlog::warn("Finale: no bite ray of {} met the \"BiteTarget\" layer; those units bite where they are",
                     biteSearchMax);
    }

    // Drops what is left of an earlier bite, such as the one from MultiplierStart, so that two
    // sequences do not drive the same unit.
    _tween.Kill();
    Tweens::Sequence s = Tweens::NewSequence();
    // Spreads the bites over time, so that the swarm does not snap in unison.
    s.AppendInterval(random.Range(0.0f, BiteDelayMax))
        .AppendCallback([this] { PlayBite(); })
        .AppendInterval(BiteToBaked)
        .AppendCallback([this] {
            SwitchToBakedMesh();
            // Leaves the swarm before the flight, keeping its world pose, so that a moving parent
            // cannot carry it off course. Land attaches it to the part it hit.
            if (_hasTarget) GetTransform().SetParent(nullptr, true);
        });
    if (_hasTarget) {
        // Move and scale run side by side, so the unit has its bite size when Land runs.
        s.Append(Tweens::Move(t, _hitPoint, LandSeconds))
            .Join(Tweens::LocalScale(t, Vector3(biteScale), LandSeconds))
            .OnComplete([this] { Land(); });
    }
    _tween = s.SetLink(GetGameObject());
}

void PlayerUnitAnimation::Land() {
    Engine::Transform& t = GetTransform();
    // Stands the unit on the surface, its up along the normal. The normal is normalised because
    // FromTo needs unit vectors.
    t.SetRotation(FromTo(t.Up(), glm::normalize(_hitNormal)) * t.Rotation());
    const float spin = static_cast<float>(_shared->random.Range(0, 360));
    // Multiplied from the right, the spin is about the unit's own up axis, so it varies the
    // heading and leaves the up direction on the normal.
    t.SetRotation(t.Rotation() * Engine::Math::Euler(Vector3(0, spin, 0)));
    // Keeps the world pose just set; from here the unit follows the part as it moves.
    if (GameObject* target = _hitObject.Get()) t.SetParent(&target->GetTransform(), true);
}

// Works from the stored start and end, not from the current pose, so a step can be repeated
// without drifting. At 0.5 the unit is half of suckDepth in and halfway to its swollen scale.
void PlayerUnitAnimation::SetSuck(float t) {
    const float k = Engine::Math::Clamp01(t);
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(_suckFrom + (_suckTo - _suckFrom) * k);
    transform.SetLocalScale(_scaleFrom + (_scaleTo - _scaleFrom) * k);
}

void PlayerUnitAnimation::SuckBlood() {
    // Brings an unfinished bite to its end first, because the start position, scale and up
    // direction are read from the pose just below.
    if (_tween.IsActive()) _tween.Complete();
    Engine::Transform& t = GetTransform();
    _suckFrom = t.Position();
    // Down the unit's own axis, which after landing points into the surface.
    _suckTo = _suckFrom - suckDepth * t.Up();
    _scaleFrom = t.LocalScale();
    _scaleTo = _scaleFrom * suckSwell;
    // Every unit of the swarm gets this event in the same frame, with the same end and length: one
    // tween serves them all, in the order they joined.
    const float end = PlayData::Instance().BloodSuckingRateMax;
    const std::int64_t frame = Engine::Time::FrameCount();
    std::shared_ptr<SuckGroup>& group = _shared->suck;
    // A group is joined only in the frame it was made, with the same end value and a live tween.
    // Anything else starts a new group, so a later event cannot add units to a tween already under
    // way.
    if (!group || group->frame != frame || group->end != end || !group->tween.IsActive()) {
        group = std::make_shared<SuckGroup>();
        group->frame = frame;
        group->end = end;
        group->tween = Tweens::To([] { return 0.0f; },
                                  [g = group](float v) {
                                      bool any = false;
                                      for (const SuckGroup::Member& m : g->members)
                                          if (m.link.Get()) {
                                              // The plain pointer is used only after the handle to
                                              // its object has answered, so a destroyed unit is
                                              // passed over.
                                              m.unit->SetSuck(v);
                                              any = true;
                                          }
                                      if (!any) g->tween.Kill();  // as each unit's own would have ended
                                  },
                                  end, AppConst::BloodSuckingDuration())
                           .SetEase(Engine::Tweens::Ease::InOutQuad);
    }
    // The unit that made the group joins here like the others. Its pose was stored above, so the
    // first step finds it ready.
    group->members.push_back({Engine::Handle<GameObject>(GetGameObject()), this});
}

void PlayerUnitAnimation::FlyAway() {
    // A bite still in flight would go on moving the unit, so it is brought to its end before the
    // pose is read.
    if (_tween.IsActive()) _tween.Complete();
    Engine::Transform& t = GetTransform();
    // The flight and the shake both write a position, so they get separate transforms: the pivot
    // flies off and the unit shakes beneath it.
    GameObject& pivot = GameObject::Create("FlyAwayPivot");
    Engine::Transform& p = pivot.GetTransform();
    // The pivot takes the unit's pose before the unit is attached, so the unit sits at the pivot's
    // origin and does not jump.
    p.SetPosition(t.Position());
    p.SetRotation(t.Rotation());
    p.SetLocalScale(t.LocalScale());
    t.SetParent(&p, true);
    Engine::Random& random = _shared->random;
    const float pitch = random.Range(FlyPitchMin, FlyPitchMax);
    const float yaw = random.Range(FlyYawMin, FlyYawMax);
    const Vector3 away = Engine::Math::Euler(Vector3(pitch, yaw, 0)) * Vector3(0, 0, -1);
    // Relative, so the vector is an offset from where the unit was, not a point in the world.
    Tweens::Move(p, away * flyAwayDistance, FlyAwaySeconds).SetRelative();
    Tweens::ShakePosition(t, ShakeSeconds, ShakeStrength, ShakeVibrato, ShakeRandomness, random);
}

}  // namespace Zumbra::Game
