// ObjectTemplate: a tree of game objects described in a content file (a stage, a background, a
// character), loaded once through Addressables and instantiated as real game objects. Not a live
// object: it holds the description only; instances are built afresh and own nothing of it. Loading
// checks the shape of the tree and logs each problem with the address and place in the file;
// component fields are read by their builders when an instance is made. Immutable once loaded;
// main thread only.
//
// A node:
//   {"name": "Gate", "tag": "Gimmick", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] or s,
//    "parts": [part...], "components": [{"type": "Animator", ...}...], "children": [node...]}
// every field optional; the file's top object is the root node.
// A part, a drawn primitive that becomes a child object with a MeshPart:
//   {"name": "Head", "shape": "sphere", "color": [r, g, b], "material": "Skin",
//    "position": [..], "rotation": [..], "size": [x, y, z] or s}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"
#include "engine/render/MeshPart.h"

namespace simdjson::dom {
class element;
}

namespace Engine {

class GameObject;
class Transform;

class ObjectTemplate {
public:
    // Deeper nodes are dropped (logged): content that deep is a mistake or an attack.
    static constexpr int MaxDepth = 32;
    // Nodes and parts of one template; the rest is dropped (logged).
    static constexpr std::size_t MaxNodes = 20000;

    struct ComponentEntry {
        std::string type;
        nlohmann::json fields;  // the whole entry, "type" included
        std::string path;       // "children[3].components[0]"
        friend bool operator==(const ComponentEntry&, const ComponentEntry&) = default;
    };
    struct Part {
        std::string name;
        PrimitiveShape shape = PrimitiveShape::Box;
        Color color;
        std::string material;
        Vector3 position{0, 0, 0};
        Vector3 rotation{0, 0, 0};  // Euler degrees
        Vector3 size{1, 1, 1};
        friend bool operator==(const Part&, const Part&) = default;
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vector3 position{0, 0, 0};
        Vector3 rotation{0, 0, 0};  // Euler degrees
        Vector3 scale{1, 1, 1};
        std::vector<Part> parts;
        std::vector<ComponentEntry> components;
        std::vector<Node> children;
        friend bool operator==(const Node&, const Node&) = default;
    };

    // Reads a template; every problem is logged and the rest of the tree is kept. A root node
    // without a name takes the last segment of the address. Never null for an object.
    static std::shared_ptr<ObjectTemplate> FromContent(const std::string& address,
                                                       const nlohmann::json& root);
    // The quick reading, straight from simdjson's tree of the file (ContentDom): the same template
    // as FromContent for content that reads without a problem, and null for anything else (a
    // problem, a repeated key), which is then left to FromContent to read and name.
    static std::shared_ptr<ObjectTemplate> FromCleanContent(const std::string& address,
                                                            const simdjson::dom::element& root);

    const std::string& Address() const { return _address; }
    const Node& Root() const { return _root; }
    // Problems logged while reading the file.
    int LoadProblems() const { return _loadProblems; }

    // Builds the tree under `parent` (a root of the active scene when null), keeping each node's
    // local placement, and returns the new root. Objects and their active flags come first; then
    // the components are added in tree order (a node's own, then its parts', then its children's),
    // so each OnCreate runs with the whole tree of objects in place. A component entry that fails
    // is logged and skipped. When `problems` is given, the problems logged are added to it.
    GameObject& Instantiate(Transform* parent = nullptr, int* problems = nullptr) const;

private:
    std::string _address;
    Node _root;
    int _loadProblems = 0;
};

}  // namespace Engine
