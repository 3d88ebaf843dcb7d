// BackgroundLoader: scenery and lighting by address, synchronously at start.
#include "core/BackgroundLoader.h"

#include <spdlog/spdlog.h>

#include "core/AddressableResourcesLoader.h"
#include "core/PlayData.h"
#include "core/RenderSettingsAsset.h"
#include "core/SceneObjectExtensions.h"

namespace Zumbra::Game {

// Turns one background number into two addresses, such as Backgrounds/007 and Lighting/007 for 7,
// and loads both through the loader component on this object. The two are independent: scenery
// that fails to build does not stop the lighting.
void BackgroundLoader::Start() {
    auto& loader = SceneObjectExtensions::GetOrAddComponent<AddressableResourcesLoader>(GetGameObject());
    const int n = PlayData::Instance().BackgroundID();
    loader.InstantiateTemplate(Engine::Addressables::FormatAddress("Backgrounds/{0:000}", n), GetTransform());

    const std::string lighting = Engine::Addressables::FormatAddress("Lighting/{0:000}", n);
    // Checked separately because Load returns null for a missing address and for a failed load
    // alike.
    if (!loader.Exists(lighting)) {
        spdlog::error("Content: {}: not found; the render settings stay as they were", lighting);
        return;
    }
    if (auto settings = loader.Load<RenderSettingsAsset>(lighting)) settings->Apply();
}

}  // namespace Zumbra::Game
