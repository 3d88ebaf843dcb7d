// AddressableResourcesLoader: handles kept for the life of an object.
#include "core/AddressableResourcesLoader.h"

#include <spdlog/spdlog.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/GameObject.h"

void AddressableResourcesLoader::UnloadAll() {
    for (Engine::AssetHandle& h : handles)
        if (h.IsValid()) h.Release();
    handles.clear();
}

Engine::GameObject* AddressableResourcesLoader::InstantiateTemplate(std::string_view address,
                                                                    Engine::Transform& parent) {
    if (!Exists(address)) {
        if (Engine::Addressables::IsValidAddress(address))
            spdlog::error("Content: {}: not found; the slot stays empty", address);
        return nullptr;
    }
    // A file that exists but cannot be read has been logged by the load.
    std::shared_ptr<const Engine::ObjectTemplate> t = Load<Engine::ObjectTemplate>(address);
    return t ? &t->Instantiate(&parent) : nullptr;
}
