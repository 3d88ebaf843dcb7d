// CharacterLoader: the victim by address, synchronously at start, standing in its idle state.
#include "core/CharacterLoader.h"

#include <spdlog/spdlog.h>

#include "core/AddressableResourcesLoader.h"
#include "core/ICharacterAnimation.h"
#include "core/PlayData.h"
#include "core/SceneObjectExtensions.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

// Builds the character for the current CharacterID, for example Characters/002 for 2, and starts
// its idle state in the same call. Start gets the root from the loader component on this object
// and passes it to PlayIdle, which prefers ICharacterAnimation over a bare Animator.
void CharacterLoader::PlayIdle(Engine::GameObject& root, const std::string& address) const {
    if (ICharacterAnimation* character = root.GetComponent<ICharacterAnimation>()) {
        character->Play(idleStateName);
        return;
    }
    // Looked up before logging so that the error line can say which fallback applies.
    Engine::Animator* animator = root.GetComponent<Engine::Animator>();
    spdlog::error("Content: {}: the character's root has no CharacterAnimation; {}", address,
                  animator ? "it idles on its root's Animator and plays no finale" : "it stands still");
    if (animator) animator->Play(idleStateName);
}

void CharacterLoader::Start() {
    auto& loader = SceneObjectExtensions::GetOrAddComponent<AddressableResourcesLoader>(GetGameObject());
    const std::string address =
        Engine::Addressables::FormatAddress("Characters/{0:000}", PlayData::Instance().CharacterID());
    Engine::GameObject* root = loader.InstantiateTemplate(address, GetTransform());
    // A null root means nothing was built, so there is nothing to animate.
    if (root) PlayIdle(*root, address);
}

}  // namespace Zumbra::Game
