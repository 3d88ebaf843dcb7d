// EffectTemplate: loading effect templates by address and spawning them.
#include "game/EffectTemplate.h"

#include "engine/assets/Addressables.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

EffectTemplate EffectTemplate::Load(std::string_view address) {
    Engine::AssetHandle handle = Engine::Addressables::Load<Engine::ObjectTemplate>(address);
    // The template outlives the handle: Get() shares ownership.
    return EffectTemplate(handle.Get<Engine::ObjectTemplate>());
}

Engine::GameObject* EffectTemplate::Spawn(Engine::Transform* parent) const {
    if (!_template) return nullptr;
    return &_template->Instantiate(parent);
}

Engine::GameObject* EffectTemplate::SpawnAt(const Engine::Vector3& worldPosition) const {
    if (!_template) return nullptr;
    Engine::GameObject& effect = _template->Instantiate(nullptr);
    effect.GetTransform().SetPosition(worldPosition);
    return &effect;
}

}  // namespace Zumbra::Game
