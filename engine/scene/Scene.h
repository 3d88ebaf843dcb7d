// Scene: the set of game objects that are loaded together and unloaded together.
// Not a loader: SceneManager builds scenes by name and replaces them. A scene owns its objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace Engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // Position in the build list, or -1 for a scene that is not in it.
    int BuildIndex() const { return _buildIndex; }

    // Objects without a parent, in creation order, including those already destroyed this frame.
    std::vector<GameObject*> RootObjects() const;
    // Every object of the scene, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    // The first root object with this name that is not destroyed, or nullptr.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class SceneManager;

    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace Engine
