// PlayerUnitNode: one link of the swarm's chain (a unit, or the head in front of all of them): it
// knows the node in front and the node behind, and trails the one in front once a frame. Not the
// chain's keeper: PlayerFlockManager links, unlinks and moves the nodes. A component on each unit
// object and on the head, owned by its object. Main thread only.
#pragma once

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (SwarmComponents) and copied whole with a clone.
struct PlayerUnitNodeSettings {
    // The share of the gap to its place behind the node in front that the node closes each frame
    // (clamped to 0..1 when used). Frame-rate dependent by design.
    float sensitivity = 0.2f;

    bool operator==(const PlayerUnitNodeSettings&) const = default;
};

class PlayerUnitNode : public Engine::Component, public PlayerUnitNodeSettings {
public:
    PlayerUnitNode() = default;
    explicit PlayerUnitNode(PlayerUnitNodeSettings settings) : PlayerUnitNodeSettings(settings) {}
    explicit PlayerUnitNode(float followSensitivity) : PlayerUnitNodeSettings{followSensitivity} {}
    // A clone is a new, unlinked node with the same settings.
    PlayerUnitNode(const PlayerUnitNode& other) : Component(other), PlayerUnitNodeSettings(other) {}

    // The node in front (the head, for the first unit); nullptr for the head or an unlinked node.
    PlayerUnitNode* Prev() const { return _prev.Get(); }
    void SetPrev(PlayerUnitNode* node) { _prev = node; }
    // The node behind; nullptr for the tail.
    PlayerUnitNode* Next() const { return _next.Get(); }
    void SetNext(PlayerUnitNode* node) { _next = node; }
    // The node in front's local position minus this node's, fixed when the node joins the chain:
    // where this node sits relative to the one in front. Local to the units' common parent.
    const Engine::Vector3& Offset() const { return _offset; }
    void SetOffset(const Engine::Vector3& offset) { _offset = offset; }

    // One frame of following: closes `sensitivity` of the gap to Prev's local position - Offset, on
    // all three axes. Does nothing without a node in front.
    void Move() {
        const PlayerUnitNode* prev = _prev.Get();
        if (!prev) return;
        // Through the objects: inline, as this runs for every unit every frame.
        Engine::Transform& t = GetGameObject().GetTransform();
        const Engine::Vector3 p = t.LocalPosition();
        const Engine::Vector3 target = prev->GetGameObject().GetTransform().LocalPosition() - _offset;
        t.SetLocalPosition(p + (target - p) * std::clamp(sensitivity, 0.0f, 1.0f));
    }

private:
    Engine::Handle<PlayerUnitNode> _prev;
    Engine::Handle<PlayerUnitNode> _next;
    Engine::Vector3 _offset{0, 0, 0};
};

}  // namespace Zumbra::Game
