// StageLoader: the course by address, synchronously at start.
#include "core/StageLoader.h"

#include <spdlog/spdlog.h>

#include "core/AddressableResourcesLoader.h"
#include "core/PlayData.h"
#include "core/SceneObjectExtensions.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

// The stage number goes into a three-digit address, so stage 7 asks for "Stages/007", and Build
// turns that address into a child object and puts it to the optional check. Build's result decides
// whether Start makes one further attempt with FallbackAddress.
void StageLoader::Start() {
    const std::string address =
        Engine::Addressables::FormatAddress("Stages/{0:000}", PlayData::Instance().StageID());
    // When the refused address is already the fallback, a second build would only repeat the same
    // attempt.
    if (Build(address) || address == FallbackAddress) return;
    spdlog::error("Content: {}: refused; playing {} in its place", address, FallbackAddress);
    Build(FallbackAddress);
}

bool StageLoader::Build(const std::string& address) {
    auto& loader = SceneObjectExtensions::GetOrAddComponent<AddressableResourcesLoader>(GetGameObject());
    Engine::GameObject* stage = loader.InstantiateTemplate(address, GetTransform());
    if (!stage) return false;  // logged by the loader
    if (!_check) return true;
    if (const std::string problem = _check(*stage); !problem.empty()) {
        spdlog::error("Content: {}: cannot be played: {}", address, problem);
        // Without this the refused course would stay beside the fallback built next.
        Engine::Destroy(*stage);
        return false;
    }
    return true;
}

}  // namespace Zumbra::Game
