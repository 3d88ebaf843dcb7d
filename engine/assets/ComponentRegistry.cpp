// ComponentRegistry: type names to builders, and the engine's own component types.
#include "engine/assets/ComponentRegistry.h"

#include <map>

#include "engine/assets/EngineComponents.h"

namespace Engine {

namespace {

// Keeps the builders in one map ordered by type name, which every function here reaches through
// this accessor. The first call creates it with the engine's own types already in, so even a
// registration made during static initialisation finds them there and can replace them.
std::map<std::string, ComponentRegistry::Builder, std::less<>>& Builders() {
    static std::map<std::string, ComponentRegistry::Builder, std::less<>> builders = [] {
        std::map<std::string, ComponentRegistry::Builder, std::less<>> engine;
        engine.emplace("Animator", EngineComponents::BuildAnimator);
        engine.emplace("BlendShapeMesh", EngineComponents::BuildBlendShapeMesh);
        engine.emplace("ParticleSystem", EngineComponents::BuildParticleSystem);
        return engine;
    }();
    return builders;
}

}  // namespace

void ComponentRegistry::Register(std::string type, Builder builder) {
    // A later registration under the same name wins; emplace would keep the old builder.
    Builders().insert_or_assign(std::move(type), std::move(builder));
}

bool ComponentRegistry::Unregister(std::string_view type) {
    auto& builders = Builders();
    // The map's transparent std::less<> lets a string_view be looked up without building a
    // std::string.
    auto it = builders.find(type);
    if (it == builders.end()) return false;
    builders.erase(it);
    return true;
}

bool ComponentRegistry::Has(std::string_view type) {
    return Builders().contains(type);
}

const ComponentRegistry::Builder* ComponentRegistry::Find(std::string_view type) {
    auto& builders = Builders();
    auto it = builders.find(type);
    // Map nodes don't move, so registering or removing other types leaves this pointer valid.
    return it == builders.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Types() {
    std::vector<std::string> types;
    for (const auto& [type, builder] : Builders())
        types.push_back(type);
    return types;
}

}  // namespace Engine
