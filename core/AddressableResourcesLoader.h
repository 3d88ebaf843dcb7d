// AddressableResourcesLoader: the per-object loader of content by address. Each successful load
// keeps one handle, so everything loaded through it stays loaded exactly as long as its game
// object; destroying the object releases them all. Not a cache: Addressables shares the assets.
// A component; components on one object share one (SceneObjectExtensions::GetOrAddComponent).
// Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class AddressableResourcesLoader : public Engine::Component {
public:
    AddressableResourcesLoader() = default;
    // A clone loads its own: it starts with no handles.
    AddressableResourcesLoader(const AddressableResourcesLoader& other) : Engine::Component(other) {}

    // Nothing when the address does not exist (no load is started); else loads the asset of type T
    // and keeps its handle. The asset, or nullptr when the load failed (no handle is kept then).
    template <class T>
    std::shared_ptr<const T> Load(std::string_view address) {
        if (!Exists(address)) return nullptr;
        Engine::AssetHandle handle = Engine::Addressables::Load<T>(address);
        std::shared_ptr<const T> asset = handle.template Get<T>();
        if (asset) handles.push_back(std::move(handle));
        return asset;
    }
    // Whether content exists at the address.
    bool Exists(std::string_view address) const { return Engine::Addressables::Exists(address); }
    // Releases every handle it keeps.
    void UnloadAll();

    // Loads the object template at the address and builds it under `parent`. Content that is
    // missing or unusable is logged once ("... the slot stays empty") and gives nullptr.
    Engine::GameObject* InstantiateTemplate(std::string_view address, Engine::Transform& parent);

    // One per successful load, in load order; read it, leave changes to the loader.
    std::vector<Engine::AssetHandle> handles;

protected:
    void OnDestroy() override { UnloadAll(); }
};
