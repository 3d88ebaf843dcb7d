// PlayerUnitPool: the swarm's unit objects, cloned from one unit template under one parent when the
// level starts and reused for the whole run: idle units are inactive, rented ones active. Not the
// chain: PlayerFlockManager links the units it rents. Owned by the flock manager (a member); the
// unit objects belong to the scene. Main thread only.
#pragma once

#include <cassert>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ObjectPool.h"
#include "game/PlayerUnitNode.h"

namespace Zumbra::Game {

class PlayerUnitPool : public ObjectPool<PlayerUnitNode> {
public:
    // `prefab` is the unit template (an object of the scene, usually kept inactive); clones are made
    // under `parent` (nullptr: as root objects). Both must outlive the pool's use.
    PlayerUnitPool(PlayerUnitNode& prefab, Engine::Transform* parent)
        : _prefab(&prefab),
          _parent(parent ? &parent->GetGameObject() : nullptr),
          _hasParent(parent != nullptr) {}

protected:
    PlayerUnitNode& CreateInstance() override {
        PlayerUnitNode* prefab = _prefab.Get();
        assert(prefab && "the unit template is gone");
        Engine::GameObject* parent = _parent.Get();
        assert((parent || !_hasParent) && "the units' parent is gone");
        Engine::GameObject& clone =
            Engine::Instantiate(prefab->GetGameObject(), parent ? &parent->GetTransform() : nullptr);
        clone.SetActive(false);
        PlayerUnitNode* node = clone.GetComponent<PlayerUnitNode>();
        assert(node && "a unit template carries its PlayerUnitNode on its root");
        return *node;
    }
    void OnBeforeRent(PlayerUnitNode& unit) override { unit.GetGameObject().SetActive(true); }
    void OnBeforeReturn(PlayerUnitNode& unit) override { unit.GetGameObject().SetActive(false); }

private:
    Engine::Handle<PlayerUnitNode> _prefab;
    Engine::Handle<Engine::GameObject> _parent;  // the head's parent; clones are made under it
    bool _hasParent;
};

}  // namespace Zumbra::Game
