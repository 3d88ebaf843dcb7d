// ComponentRegistry: type names to builders, and the engine's own component types.
#include "engine/assets/ComponentRegistry.h"

#include <map>

#include "engine/anim/Animator.h"

namespace Engine {

namespace {

// {"type": "Animator", "speed": 1, "states": [{"name": "Idle", "length": 2, "loop": true, "layer": 0}]}
// The first state of each layer is the one it starts in.
void BuildAnimator(GameObject& object, const nlohmann::json&, FieldReader& reader) {
    Animator& animator = object.AddComponent<Animator>();
    float speed = 1;
    if (reader.Read("speed", speed)) animator.SetSpeed(speed);
    const nlohmann::json* states = reader.Find("states");
    if (!states) {
        reader.FieldProblem("states", "missing; an animator needs at least one state");
        return;
    }
    if (!states->is_array()) {
        reader.FieldProblem("states", "expected a list of states");
        return;
    }
    for (std::size_t i = 0; i < states->size(); ++i) {
        FieldReader state = reader.Child("states[" + std::to_string(i) + "]", (*states)[i]);
        if (!(*states)[i].is_object()) {
            state.Problem("expected a state {\"name\", \"length\", \"loop\"}");
            continue;
        }
        std::string name;
        float length = 0;
        bool loop = false;
        int layer = 0;
        const bool named = state.Read("name", name, true);
        const bool timed = state.ReadAtLeast("length", length, 0, true);
        state.Read("loop", loop);
        state.Read("layer", layer, false, 0, 15);
        state.ReportUnread();
        if (!named || !timed || name.empty()) {
            if (named && name.empty()) state.FieldProblem("name", "empty");
            continue;
        }
        if (animator.HasState(name, layer)) {
            state.FieldProblem("name", "a second state \"" + name + "\" on layer " + std::to_string(layer));
            continue;
        }
        animator.AddState(std::move(name), length, loop, layer);
    }
}

std::map<std::string, ComponentRegistry::Builder, std::less<>>& Builders() {
    static std::map<std::string, ComponentRegistry::Builder, std::less<>> builders = [] {
        std::map<std::string, ComponentRegistry::Builder, std::less<>> engine;
        engine.emplace("Animator", BuildAnimator);
        return engine;
    }();
    return builders;
}

}  // namespace

void ComponentRegistry::Register(std::string type, Builder builder) {
    Builders().insert_or_assign(std::move(type), std::move(builder));
}

bool ComponentRegistry::Unregister(std::string_view type) {
    auto& builders = Builders();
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
    return it == builders.end() ? nullptr : &it->second;
}

}  // namespace Engine
