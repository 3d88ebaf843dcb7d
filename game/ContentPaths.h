// ContentPaths: how component entries of content name other objects of their template: a path from
// the entry's node ("" the node itself, ".." its parent, "Frame/Net" a descendant by names). Shared by
// the builders of the course and the swarm. Not a scene search: only the template's own tree.
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/TransformPath.h"
#include "engine/assets/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "game/ComponentRef.h"

namespace Zumbra::Game::ContentPaths {

// The object at `path` from `node`, or nullptr.
inline Engine::GameObject* FindRelative(Engine::GameObject& node, std::string_view path) {
    Engine::Transform* at = Engine::TransformPath::Find(node.GetTransform(), path);
    return at ? &at->GetGameObject() : nullptr;
}

// The object named by a path field; nullptr (and a logged problem when the field names nothing).
inline Engine::GameObject* ReadPath(Engine::FieldReader& r, Engine::GameObject& node, const char* field,
                                    bool required = false) {
    std::string path;
    if (!r.Read(field, path, required)) return nullptr;
    Engine::GameObject* target = FindRelative(node, path);
    if (!target) r.FieldProblem(field, "no object at \"" + path + "\" from this node");
    return target;
}

// A component reference; left as it was when the field is absent or names no object.
template <class T>
void ReadRef(Engine::FieldReader& r, Engine::GameObject& node, const char* field, ComponentRef<T>& out,
             bool required = false) {
    if (Engine::GameObject* target = ReadPath(r, node, field, required)) out = ComponentRef<T>::On(*target);
}

// The node's own component of this type unless the field names another object.
template <class T>
ComponentRef<T> ReadRefOrSelf(Engine::FieldReader& r, Engine::GameObject& node, const char* field) {
    ComponentRef<T> ref = ComponentRef<T>::On(node);
    ReadRef(r, node, field, ref);
    return ref;
}

inline void ReadObject(Engine::FieldReader& r, Engine::GameObject& node, const char* field,
                       Engine::Handle<Engine::GameObject>& out) {
    if (Engine::GameObject* target = ReadPath(r, node, field)) out = target;
}

}  // namespace Zumbra::Game::ContentPaths
