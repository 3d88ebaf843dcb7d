// CharacterLoader: the victim by address, synchronously at start, standing in its idle state.
#include "core/CharacterLoader.h"

#include <spdlog/spdlog.h>

#include "core/AddressableResourcesLoader.h"
#include "core/PlayData.h"
#include "core/SceneObjectExtensions.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

Engine::Animator* CharacterLoader::FindAnimator(Engine::GameObject& root) {
    // The character's CharacterAnimation will name its animator; once it exists, take that one
    // here. Until then the animator is the one on the root itself.
    return root.GetComponent<Engine::Animator>();
}

void CharacterLoader::Start() {
    auto& loader = SceneObjectExtensions::GetOrAddComponent<AddressableResourcesLoader>(GetGameObject());
    const std::string address =
        Engine::Addressables::FormatAddress("Characters/{0:000}", PlayData::Instance().CharacterID());
    Engine::GameObject* root = loader.InstantiateTemplate(address, GetTransform());
    if (!root) return;
    if (Engine::Animator* animator = FindAnimator(*root))
        animator->Play(idleStateName);
    else
        spdlog::error("Content: {}: the character's root has no Animator; it stands still", address);
}

}  // namespace Zumbra::Game
