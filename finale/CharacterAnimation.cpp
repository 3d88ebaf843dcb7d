// CharacterAnimation: the victim's drain, slap and fall, and the reader of its content entry.
#include "finale/CharacterAnimation.h"

#include <algorithm>

#include "core/AppConst.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "finale/PlayerUnitAnimation.h"
#include "game/ContentPaths.h"

namespace Zumbra::Game {

using Engine::Physics::Rigidbody;

namespace {

// Switches the whole object the renderer sits on, not just its drawing. A reference that leads to
// no object is skipped, so a character may lack either face.
void ShowObjectOf(const ComponentRef<Engine::BlendShapeMesh>& renderer, bool shown) {
    if (Engine::GameObject* object = renderer.Object()) object->SetActive(shown);
}

void SetWeight(const ComponentRef<Engine::BlendShapeMesh>& renderer, int index, float weight) {
    if (Engine::BlendShapeMesh* mesh = renderer.Get()) mesh->SetBlendShapeWeight(index, weight);
}

}  // namespace

void CharacterAnimation::Start() {
    // The bite targets on the bones are there for the units' rays only: they form no trigger pairs,
    // with the bones they sit on nor with anything else.
    Engine::Physics::PhysicsWorld& physics = Engine::Physics::PhysicsWorld::Current();
    for (int layer = 0; layer < 32; ++layer) physics.IgnoreLayerTriggers(PlayerUnitAnimation::BiteTargetLayer, layer);

    std::vector<Rigidbody*> bodies;
    GetGameObject().GetComponentsInChildren<Rigidbody>(bodies, true);
    // The raw pointers last only for this call. The member keeps handles, which later loops check
    // before each use.
    _rigidbodies.assign(bodies.begin(), bodies.end());
    _skinMPB.Clear();
    // Taken before any draining. SetThin blends from this stored colour on each step, not from the
    // current tint, so repeated steps do not add up.
    if (Engine::BlendShapeMesh* skin = bodySkinRenderer.Get()) _skinDefaultColor = skin->color;

    _isBossLevel = PlayData::Instance().IsBossLevel();
    ShowObjectOf(faceRenderer, !_isBossLevel);
    ShowObjectOf(bossFaceRenderer, _isBossLevel);
    if (_isBossLevel) {
        Play("LookAt");
        // The boss look starts at full weight; SetThin fades it out as the drain rises.
        SetWeight(bossFaceRenderer, 1, 100);
    }

    GameEventManager::OnReceivedAsObservable(GameEvent::BloodSucking)
        .Subscribe([this] { OnBloodSucking(); })
        .AddTo(Disposables());
    GameEventManager::OnReceivedAsObservable(GameEvent::GameClear)
        .Subscribe([this] {
            const PlayData& play = PlayData::Instance();
            // An ordinary character falls only when the level is cleared and the drain reached 100
            // percent: a cleared level with a maximum of 0.8 leaves it standing. A boss falls
            // whatever the rate.
            if (play.IsBossLevel() || (play.IsCleared() && play.BloodSuckingRateMax >= 1)) SetRagdollEnabled();
        })
        .AddTo(Disposables());
}

// The copy constructor takes the settings over as they are, so a clone's references must be
// pointed at its own parts here. A reference added to the settings needs a line here too. The
// rigid bodies need none, since Start collects them for each instance.
void CharacterAnimation::RemapReferences(const Engine::CloneMap& map) {
    animator.Remap(map);
    bodyRenderer.Remap(map);
    bodySkinRenderer.Remap(map);
    faceRenderer.Remap(map);
    bossFaceRenderer.Remap(map);
}

void CharacterAnimation::Play(std::string_view stateName) {
    if (Engine::Animator* a = animator.Get()) a->Play(stateName);
}

void CharacterAnimation::OnBloodSucking() {
    const PlayData& play = PlayData::Instance();
    // A boss drains even when the level is not cleared, so the slap belongs to ordinary levels
    // alone.
    if (play.IsCleared() || play.IsBossLevel())
        PlayThin();
    else
        PlaySlap();
}

void CharacterAnimation::PlayThin() {
    if (Engine::Animator* a = animator.Get()) a->SetEnabled(false);  // the body keeps its pose
    // The tween runs in percent from 0: a maximum of 0.8 ends at 80. SetThin turns each step into
    // shape weights and a tint.
    Engine::Tweens::To([] { return 0.0f; }, [this](float percent) { SetThin(percent); },
                       PlayData::Instance().BloodSuckingRateMax * 100, AppConst::BloodSuckingDuration())
        .SetEase(Engine::Tweens::Ease::InOutQuad)
        .SetLink(GetGameObject());
}

void CharacterAnimation::SetThin(float percent) {
    SetWeight(bodyRenderer, 0, percent);
    SetWeight(bodySkinRenderer, 0, percent);
    if (PlayData::Instance().IsBossLevel()) {
        SetWeight(bossFaceRenderer, 0, percent);
        // The two boss shapes trade places: at 30 percent the thin shape has weight 30 and the
        // boss look 70.
        SetWeight(bossFaceRenderer, 1, 100 - percent);
    } else {
        SetWeight(faceRenderer, 0, percent);
    }
    Engine::BlendShapeMesh* skin = bodySkinRenderer.Get();
    if (!skin) return;
    // Only the colour blend is clamped; the shape weights above take the percentage as given. At
    // 50 percent the skin is halfway between its starting colour and the drained one.
    const float t = std::clamp(percent * 0.01f, 0.0f, 1.0f);
    const Engine::Color drained = AppConst::BloodSuckedColor();
    const Engine::Color& from = _skinDefaultColor;
    using Engine::Math::Lerp;
    // The block is read from the mesh, changed in one property and written back, so that other
    // values set on the skin are kept.
    skin->GetPropertyBlock(_skinMPB);
    _skinMPB.SetColor(AlbedoColorID, Engine::Color{Lerp(from.r, drained.r, t), Lerp(from.g, drained.g, t),
                                                   Lerp(from.b, drained.b, t), Lerp(from.a, drained.a, t)});
    skin->SetPropertyBlock(_skinMPB);
}

void CharacterAnimation::PlaySlap() {
    Play("LookAt");
    // The face tween also times the slap: it waits 0.5 s and runs 0.5 s, so the "Slap" state and
    // the event come 1 s after BloodSucking. The units fly off on that event, so moving these
    // times moves their reaction too.
    Engine::Tweens::To([] { return 0.0f; }, [this](float weight) { SetWeight(faceRenderer, 0, weight); }, 100,
                       SlapFaceDuration)
        .SetDelay(SlapFaceDelay)
        .SetLink(GetGameObject())
        .OnComplete([this] {
            Play("Slap");
            GameEventManager::Notify(GameEvent::Slap);
        });
}

// Runs on every step of the damping tween in SetRagdollEnabled, with one value for both sliding
// and turning.
void CharacterAnimation::SetRagdollDrag(float perSecond) {
    for (const auto& handle : _rigidbodies)
        if (Rigidbody* body = handle.Get()) {
            body->SetDrag(perSecond);
            body->SetAngularDrag(perSecond);
        }
}

void CharacterAnimation::SetRagdollEnabled() {
    // The body's animation would pull the bones back into its pose; a drained body has stopped it
    // already, a character that falls without draining (GameClear straight after the nets) stops here.
    if (Engine::Animator* a = animator.Get()) a->SetEnabled(false);
    // Pushed away from the viewer; with no camera in the scene, backwards from where it faces.
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector3 forward = camera ? camera->GetTransform().Forward() : -GetTransform().Forward();
    for (const auto& handle : _rigidbodies)
        if (Rigidbody* body = handle.Get()) {
            // Must come before the push, because a kinematic body does not respond to forces.
            body->SetKinematic(false);
            body->AddForce(forward * RagdollImpulse, Engine::Physics::ForceMode::Impulse);
        }
    // Counted from the fall: free motion for 7 s, drag rising from 0 to 10 until 10 s, then the
    // bones turn kinematic again. The drag slows them first, so that the freeze does not stop them
    // in mid-swing.
    Engine::Tweens::To([] { return 0.0f; }, [this](float drag) { SetRagdollDrag(drag); }, RagdollDragMax,
                       RagdollDampDuration)
        .SetDelay(RagdollDampDelay)
        .SetLink(GetGameObject())
        .OnComplete([this] {
            for (const auto& handle : _rigidbodies)
                if (Rigidbody* body = handle.Get()) body->SetKinematic(true);  // the fallen pose freezes
        });
}

// {"type": "CharacterAnimation", "animator": "", "bodyRenderer": "BodyMesh", "bodySkinRenderer": "SkinMesh",
//  "faceRenderer": "Body/Spine/Head/Face", "bossFaceRenderer": "Body/Spine/Head/BossFace"}
void ReadCharacterAnimation(Engine::FieldReader& r, Engine::GameObject& node, CharacterAnimationSettings& out) {
    using namespace ContentPaths;
    out.animator = ReadRefOrSelf<Engine::Animator>(r, node, "animator");
    ReadRef(r, node, "bodyRenderer", out.bodyRenderer);
    ReadRef(r, node, "bodySkinRenderer", out.bodySkinRenderer);
    ReadRef(r, node, "faceRenderer", out.faceRenderer);
    ReadRef(r, node, "bossFaceRenderer", out.bossFaceRenderer);
}

}  // namespace Zumbra::Game
