// PlayerUnitMeshBaker: once per main scene, freezes the selected skin in the last pose of its
// "Bite" into "BakedMesh", a template of plain parts (no animator, no shadows cast or received),
// so that a biting unit shows a still copy instead of an animated model. Each unit takes its copy
// (Duplicate) when it is set up, never at the bite. Not the unit's finale (PlayerUnitAnimation).
// One in the main scene, owning the template; main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Task.h"
#include "game/ComponentRef.h"
#include "game/PlayerUnitSkinLoader.h"

namespace Engine {
class Animator;
}

namespace Zumbra::Game {

class PlayerUnitMeshBaker : public Engine::Component {
public:
    // Where the bake is posed and the template kept: out of every view.
    static Engine::Vector3 Offset() { return {-1000, -1000, -1000}; }

    // Designer-set: the unit template that is posed for the bake.
    ComponentRef<PlayerUnitSkinLoader> playerUnitPrefab;

    // The template exists (kept inactive); nothing is ready without a unit template.
    bool IsReady() const { return _bakedMeshObj.Get() != nullptr; }
    // A new, inactive copy of the template as a root object; nullptr until IsReady.
    Engine::GameObject* Duplicate() const;
    // The template itself, for tests and the benchmark; nullptr until IsReady.
    Engine::GameObject* Template() const { return _bakedMeshObj.Get(); }

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Tasks::Task<> Bake();

    Engine::Handle<Engine::GameObject> _bakedMeshObj;
    // The unit posed for the bake, and its skin's animator, while the bake runs.
    Engine::Handle<Engine::GameObject> _posed;
    Engine::Handle<Engine::Animator> _posedAnimator;
};

}  // namespace Zumbra::Game
