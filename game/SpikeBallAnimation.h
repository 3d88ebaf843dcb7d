// SpikeBallAnimation: puts a spike ball's animation out of step with its neighbours: at its start
// the current state restarts at a designer-set phase and plays at a designer-set speed. Not the cost
// of touching the ball: the content gives its collider the "Gimmick" tag and a GimmickCalculator.
// A component on the ball, owned by it; main thread only.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "game/ComponentRef.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone.
struct SpikeBallAnimationSettings {
    ComponentRef<Engine::Animator> animator;
    float startTime = 0;  // normalised start phase of the current state
    float speed = 1;      // animation speed factor

    bool operator==(const SpikeBallAnimationSettings&) const = default;
};

class SpikeBallAnimation : public Engine::Component, public SpikeBallAnimationSettings {
public:
    SpikeBallAnimation() = default;
    explicit SpikeBallAnimation(SpikeBallAnimationSettings settings)
        : SpikeBallAnimationSettings(std::move(settings)) {}

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override { animator.Remap(map); }
};

}  // namespace Zumbra::Game
