// StageLoader: the course by address, synchronously at start.
#include "core/StageLoader.h"

#include "core/AddressableResourcesLoader.h"
#include "core/PlayData.h"
#include "core/SceneObjectExtensions.h"

namespace Zumbra::Game {

void StageLoader::Start() {
    auto& loader = SceneObjectExtensions::GetOrAddComponent<AddressableResourcesLoader>(GetGameObject());
    const std::string address =
        Engine::Addressables::FormatAddress("Stages/{0:000}", PlayData::Instance().StageID());
    loader.InstantiateTemplate(address, GetTransform());
}

}  // namespace Zumbra::Game
