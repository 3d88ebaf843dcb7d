// CharacterAnimation: the victim at the goal in the finale. At BloodSucking it either drains (its
// body and face thin and its skin pales toward AppConst's BloodSuckedColor, as far as
// PlayData.BloodSuckingRateMax says) or, when the swarm is too small on an ordinary level, turns to
// the swarm and slaps it, publishing Slap for the units. At GameClear a fully drained character,
// and every boss character, falls as a rag doll (its bones' rigid bodies handed to physics, then
// damped and frozen where they lie). On boss levels it wears the boss face. Not the loading: the
// CharacterLoader builds it and plays its idle state through Play. A component on the character's
// root, placed by content; everything it starts ends with its object. Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "core/ICharacterAnimation.h"
#include "engine/anim/Animator.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlendShapeMesh.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"
#include "game/ComponentRef.h"

namespace Zumbra::Game {

// Designer settings: the character's parts that the finale drives.
struct CharacterAnimationSettings {
    ComponentRef<Engine::Animator> animator;                // body: states "LookAt" and "Slap"
    ComponentRef<Engine::BlendShapeMesh> bodyRenderer;      // clothes: shape 0 thins them
    ComponentRef<Engine::BlendShapeMesh> bodySkinRenderer;  // bare skin: shape 0 thins it; it is tinted
    ComponentRef<Engine::BlendShapeMesh> faceRenderer;      // ordinary face: shape 0 thin and slapping
    ComponentRef<Engine::BlendShapeMesh> bossFaceRenderer;  // boss face: shape 0 thin, shape 1 the boss look
    bool operator==(const CharacterAnimationSettings&) const = default;
};

class CharacterAnimation : public Engine::Component,
                           public CharacterAnimationSettings,
                           public ICharacterAnimation {
public:
    // The rag doll's push: the main camera's forward direction times this, newton seconds per bone.
    static constexpr float RagdollImpulse = 1000;
    // Seconds of game time after GameClear at which the fallen body starts to be damped, how long the
    // drag takes to rise to RagdollDragMax, and that drag (per second); then the bones freeze.
    static constexpr float RagdollDampDelay = 7;
    static constexpr float RagdollDampDuration = 3;
    static constexpr float RagdollDragMax = 10;
    // The slap face: its delay after BloodSucking and how long it takes, seconds of game time.
    static constexpr float SlapFaceDelay = 0.5f;
    static constexpr float SlapFaceDuration = 0.5f;

    const int AlbedoColorID = Engine::MaterialPropertyBlock::PropertyToID("_AlbedoColor");

    CharacterAnimation() = default;
    explicit CharacterAnimation(CharacterAnimationSettings settings)
        : CharacterAnimationSettings(std::move(settings)) {}
    CharacterAnimation(const CharacterAnimation& other) : Component(other), CharacterAnimationSettings(other) {}

    // Plays the named state on `animator` (nothing without one).
    void Play(std::string_view stateName) override;

    // BloodSucking: drains on a cleared or boss level, else slaps.
    void OnBloodSucking();
    // Stops the body animation where it is and thins and pales the character to
    // BloodSuckingRateMax x 100 percent over BloodSuckingDuration (in-out quadratic).
    void PlayThin();
    // "LookAt", then the slap face, then "Slap" and the Slap event.
    void PlaySlap();
    // Thinness and pallor in percent (0 to 100) on the body, skin and the face worn.
    void SetThin(float percent);
    // Hands every bone to physics with a push away from the camera; damps and freezes it later.
    void SetRagdollEnabled();

    // The rag doll's bones, collected at start.
    const std::vector<Engine::Handle<Engine::Physics::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void SetRagdollDrag(float perSecond);

    std::vector<Engine::Handle<Engine::Physics::Rigidbody>> _rigidbodies;
    Engine::MaterialPropertyBlock _skinMPB;
    Engine::Color _skinDefaultColor;
    bool _isBossLevel = false;
};

void ReadCharacterAnimation(Engine::FieldReader& reader, Engine::GameObject& node, CharacterAnimationSettings& out);

}  // namespace Zumbra::Game
