// ObjectTemplate: reading the tree from its file, and building instances of it.
#include "engine/assets/ObjectTemplate.h"

#include <cmath>
#include <exception>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

std::string Indexed(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// "scale" and "size" take one number for all three axes, or [x, y, z].
void ReadScale(FieldReader& r, const char* field, Vector3& out) {
    const nlohmann::json* v = r.Find(field);
    float uniform = 0;
    if (v && v->is_number()) {
        if (r.Read(field, uniform)) out = Vector3(uniform);
    } else if (v) {
        r.Read(field, out);
    }
}

// The list under `field`, or nullptr (a field that is not a list is logged).
const nlohmann::json* ReadList(FieldReader& r, const char* field) {
    const nlohmann::json* v = r.Find(field);
    if (v && !v->is_array()) {
        r.FieldProblem(field, "expected a list");
        return nullptr;
    }
    return v;
}

class Reader {
public:
    explicit Reader(std::size_t& count) : _count(count) {}

    void ReadNode(FieldReader& r, ObjectTemplate::Node& node, int depth) {
        r.Read("name", node.name);
        if (r.Read("tag", node.tag) && node.tag.empty()) {
            r.FieldProblem("tag", "empty; use \"Untagged\"");
            node.tag = "Untagged";
        }
        r.Read("layer", node.layer, false, 0, 31);
        r.Read("active", node.active);
        r.Read("position", node.position);
        r.Read("rotation", node.rotation);
        ReadScale(r, "scale", node.scale);

        if (const nlohmann::json* parts = ReadList(r, "parts")) {
            node.parts.reserve(parts->size());
            for (std::size_t i = 0; i < parts->size(); ++i) {
                FieldReader pr = r.Child(Indexed("parts", i), (*parts)[i]);
                if (!Admit(pr, "part")) continue;
                ObjectTemplate::Part part;
                if (ReadPart(pr, part)) node.parts.push_back(std::move(part));
            }
        }

        if (const nlohmann::json* components = ReadList(r, "components"))
            for (std::size_t i = 0; i < components->size(); ++i) {
                FieldReader cr = r.Child(Indexed("components", i), (*components)[i]);
                if (!(*components)[i].is_object()) {
                    cr.Problem("expected a component {\"type\": ...}");
                    continue;
                }
                std::string type;
                if (!cr.Read("type", type, true)) continue;
                if (!ComponentRegistry::Has(type)) {
                    cr.Problem("unknown component type \"" + type + "\"");
                    continue;
                }
                node.components.push_back({std::move(type), (*components)[i], cr.Path()});
            }

        if (const nlohmann::json* children = ReadList(r, "children")) {
            node.children.reserve(children->size());
            for (std::size_t i = 0; i < children->size(); ++i) {
                FieldReader nr = r.Child(Indexed("children", i), (*children)[i]);
                if (depth + 1 >= ObjectTemplate::MaxDepth) {
                    nr.Problem("nested deeper than " + std::to_string(ObjectTemplate::MaxDepth) +
                               " levels; dropped");
                    continue;
                }
                if (!Admit(nr, "node")) continue;
                ObjectTemplate::Node child;
                ReadNode(nr, child, depth + 1);
                if (child.name.empty()) child.name = "GameObject";
                node.children.push_back(std::move(child));
            }
        }
        r.ReportUnread();
    }

private:
    // Counts one more node or part; false (logged) for something that is not an object or one
    // past the limit.
    bool Admit(FieldReader& r, const char* what) {
        if (!r.Object().is_object()) {
            r.Problem(std::string("expected a ") + what + " object");
            return false;
        }
        if (++_count > ObjectTemplate::MaxNodes) {
            if (_count == ObjectTemplate::MaxNodes + 1)
                r.Problem("more than " + std::to_string(ObjectTemplate::MaxNodes) +
                          " objects; the rest are dropped");
            return false;
        }
        return true;
    }

    static bool ReadPart(FieldReader& r, ObjectTemplate::Part& part) {
        std::string shape;
        bool usable = r.Read("shape", shape, true);
        if (usable && !MeshPart::ShapeFromName(shape, part.shape)) {
            r.FieldProblem("shape", "\"" + shape + "\" is not one of box, sphere, capsule, cylinder, cone");
            usable = false;
        }
        if (!r.Read("name", part.name)) part.name = shape;
        r.Read("color", part.color);
        r.Read("material", part.material);
        r.Read("position", part.position);
        r.Read("rotation", part.rotation);
        ReadScale(r, "size", part.size);
        r.ReportUnread();
        return usable;
    }

    std::size_t& _count;
};

// One step of the second pass: a component entry or a part's look to add to a built object.
struct Pending {
    GameObject* object;
    const ObjectTemplate::ComponentEntry* component;
    const ObjectTemplate::Part* part;
};

void Place(Transform& t, const Vector3& position, const Vector3& rotation, const Vector3& scale) {
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(rotation);
    t.SetLocalScale(scale);
}

GameObject& BuildObjects(const ObjectTemplate::Node& node, Transform* parent, std::vector<Pending>& pending) {
    GameObject& object = GameObject::Create(node.name, parent);
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    object.SetActive(node.active);
    Place(object.GetTransform(), node.position, node.rotation, node.scale);
    object.GetTransform().ReserveChildren(node.parts.size() + node.children.size());
    for (const auto& c : node.components)
        pending.push_back({&object, &c, nullptr});
    for (const auto& part : node.parts) {
        GameObject& p = GameObject::Create(part.name, &object.GetTransform());
        p.SetLayer(node.layer);
        Place(p.GetTransform(), part.position, part.rotation, part.size);
        pending.push_back({&p, nullptr, &part});
    }
    for (const auto& child : node.children)
        BuildObjects(child, &object.GetTransform(), pending);
    return object;
}

}  // namespace

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromContent(const std::string& address,
                                                            const nlohmann::json& root) {
    auto t = std::make_shared<ObjectTemplate>();
    t->_address = address;
    FieldReader r(address, "", root, &t->_loadProblems);
    std::size_t count = 1;
    Reader(count).ReadNode(r, t->_root, 0);
    if (t->_root.name.empty()) t->_root.name = address.substr(address.rfind('/') + 1);
    return t;
}

GameObject& ObjectTemplate::Instantiate(Transform* parent, int* problems) const {
    std::vector<Pending> pending;
    GameObject& root = BuildObjects(_root, parent, pending);
    int count = 0;
    for (const Pending& step : pending) {
        // An earlier component may have destroyed what comes later; it stays gone.
        if (step.object->IsDestroyed()) continue;
        if (step.part) {
            MeshPart& look = step.object->AddComponent<MeshPart>();
            look.shape = step.part->shape;
            look.color = step.part->color;
            look.sharedMaterial = step.part->material;
            continue;
        }
        const ComponentEntry& entry = *step.component;
        FieldReader reader(_address, entry.path + " (" + entry.type + ")", entry.fields, &count);
        const ComponentRegistry::Builder* found = ComponentRegistry::Find(entry.type);
        if (!found) {
            reader.Problem("unknown component type \"" + entry.type + "\"");
            continue;
        }
        // A copy: a builder may register types, which must not pull the builder from under itself.
        const ComponentRegistry::Builder builder = *found;
        try {
            builder(*step.object, entry.fields, reader);
        } catch (const std::exception& e) {
            // A builder that trips over a field it read on its own; the content is at fault.
            reader.Problem(std::string("could not be built: ") + e.what());
            continue;
        }
        reader.ReportUnread({"type"});
    }
    if (problems) *problems += count;
    return root;
}

}  // namespace Engine
