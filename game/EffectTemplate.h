// EffectTemplate: a designer-set effect (drop, shock) that the course spawns as new objects: an
// object template loaded from content ("Effects/Drop"). Not a live object and not a particle system:
// each spawn builds a fresh tree that the effect's own components run and end. Copyable; the
// template is shared and immutable. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Zumbra::Game {

class EffectTemplate {
public:
    EffectTemplate() = default;
    explicit EffectTemplate(std::shared_ptr<const Engine::ObjectTemplate> source)
        : _template(std::move(source)) {}

    // The template at a content address; empty (and logged by the content loader) when it is missing.
    static EffectTemplate Load(std::string_view address);

    explicit operator bool() const { return _template != nullptr; }
    const std::shared_ptr<const Engine::ObjectTemplate>& Template() const { return _template; }
    // The same template (two empty ones are the same).
    bool operator==(const EffectTemplate&) const = default;

    // A new effect under `parent`, at the template's local placement; nullptr when empty.
    Engine::GameObject* Spawn(Engine::Transform* parent) const;
    // A new root effect at a world position; nullptr when empty.
    Engine::GameObject* SpawnAt(const Engine::Vector3& worldPosition) const;

private:
    std::shared_ptr<const Engine::ObjectTemplate> _template;
};

}  // namespace Zumbra::Game
