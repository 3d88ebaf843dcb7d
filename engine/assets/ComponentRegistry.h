// ComponentRegistry: the component types that object templates may name, each with the builder
// that adds one to a game object from its entry ({"type": "Animator", ...fields}). The engine
// registers its own types (Animator, BlendShapeMesh, ParticleSystem) here; physics and the game register theirs at start-up,
// before any template is loaded. Not a reflection system: a builder reads the fields it knows.
// Process-wide; main thread only.
//
// A builder:
//     void(Engine::GameObject& object, const nlohmann::json& fields, Engine::FieldReader& reader)
// `fields` is the entry (an object, "type" included); read it through `reader`, which logs bad
// fields with the address and place in the file and leaves your value as it was. After the
// builder returns, any field of the entry that `reader` was never asked about is reported as an
// unknown field, so read through it (or touch a field with reader.Find) rather than around it.
// The builder adds the component with object.AddComponent<T>(...), whose OnCreate runs at once:
// either pass the settings to the constructor or make setting them afterwards work. A builder
// that finds the entry unusable adds nothing and reports why through `reader`.
//
// A component whose designer fields are one settings struct (see docs/ARCHITECTURE.md, Content)
// registers with RegisterSettings: its reader fills that struct, and the component is made with it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class ComponentRegistry {
public:
    using Builder =
        std::function<void(GameObject& object, const nlohmann::json& fields, FieldReader& reader)>;

    // Adds or replaces the builder of a type name.
    static void Register(std::string type, Builder builder);
    // Removes a type; returns whether it was there (tests that register a stand-in).
    static bool Unregister(std::string_view type);
    static bool Has(std::string_view type);
    // The builder of a type, or nullptr; valid until that type is registered again or removed.
    static const Builder* Find(std::string_view type);
    // Every registered type name, in name order.
    static std::vector<std::string> Types();

    // Registers `type` as a T made from its settings: `read` fills a default Settings from the
    // entry (reporting bad fields through the reader), then T is added with T(settings), so its
    // OnCreate already sees them.
    template <class T, class Settings>
    static void RegisterSettings(std::string type, void (*read)(FieldReader&, GameObject&, Settings&)) {
        Register(std::move(type), [read](GameObject& object, const nlohmann::json&, FieldReader& reader) {
            Settings settings;
            read(reader, object, settings);
            object.AddComponent<T>(std::move(settings));
        });
    }
};

}  // namespace Engine
