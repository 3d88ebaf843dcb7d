// ObjectTemplate: reading the tree from its file, and building instances of it.
#include "engine/assets/ObjectTemplate.h"

#include <cmath>
#include <cstdint>
#include <exception>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentDom.h"
#include "engine/assets/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

// Turns a content file's tree into nodes, parts and component entries, and builds game objects
// from that tree. There are two ways in: one reads nlohmann JSON through FieldReader, logs
// problems and keeps what it can, while the other walks simdjson's tree and gives up at the first
// doubt. Both must accept the same content with the same result, so a rule changed in one has to
// change in the other. Building takes two passes: objects are created first and queue their looks
// and components, then the queue is worked through in order.
std::string Indexed(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// "scale" and "size" take one number for all three axes, or [x, y, z].
void ReadScale(FieldReader& r, const char* field, Vector3& out) {
    const nlohmann::json* v = r.Find(field);
    // A bad value leaves `out` alone, since the number goes through a local first. "scale": 2
    // gives (2, 2, 2); a string takes the vector branch, which logs it.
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
    // Null also stands for a field that is not there, so callers skip both cases alike.
    return v;
}

class Reader {
public:
    // The count is the caller's and covers the whole tree, so the limit holds across all levels of
    // the recursion.
    explicit Reader(std::size_t& count) : _count(count) {}

    // Fills `node` over its defaults, so a field that is missing or bad keeps the default.
    // Children are read by recursion, with `depth` 0 for the root.
    void ReadNode(FieldReader& r, ObjectTemplate::Node& node, int depth) {
        r.Read("name", node.name);
        // An empty string is a valid text to Read and has already replaced the default, so the
        // default is put back here.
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
                // Admission comes before the part is read, so a part later dropped for its shape
                // still counts towards the limit.
                if (!Admit(pr, "part")) continue;
                ObjectTemplate::Part part;
                if (ReadPart(pr, part)) node.parts.push_back(std::move(part));
            }
        }

        if (const nlohmann::json* components = ReadList(r, "components"))
            for (std::size_t i = 0; i < components->size(); ++i) {
                FieldReader cr = r.Child(Indexed("components", i), (*components)[i]);
                // Checked before any field is asked for, as the entry may be a number or a list.
                // Components do not go through Admit and so do not count towards MaxNodes.
                if (!(*components)[i].is_object()) {
                    cr.Problem("expected a component {\"type\": ...}");
                    continue;
                }
                std::string type;
                if (!cr.Read("type", type, true)) continue;
                // Loading checks the type name only. The other fields are stored untouched for the
                // builder, which reads them at each instantiation.
                if (!ComponentRegistry::Has(type)) {
                    cr.Problem("unknown component type \"" + type + "\"");
                    continue;
                }
                // The path is stored with the entry because the file's readers are gone by the
                // time a builder finds a problem in it.
                node.components.push_back({std::move(type), (*components)[i], cr.Path()});
            }

        if (const nlohmann::json* children = ReadList(r, "children")) {
            node.children.reserve(children->size());
            for (std::size_t i = 0; i < children->size(); ++i) {
                FieldReader nr = r.Child(Indexed("children", i), (*children)[i]);
                // This also bounds the recursion. The root is at depth 0 and MaxDepth is 32, so
                // nodes at depth 31 are the last kept. Dropped nodes are not counted, as Admit
                // comes after.
                if (depth + 1 >= ObjectTemplate::MaxDepth) {
                    nr.Problem("nested deeper than " + std::to_string(ObjectTemplate::MaxDepth) +
                               " levels; dropped");
                    continue;
                }
                if (!Admit(nr, "node")) continue;
                ObjectTemplate::Node child;
                ReadNode(nr, child, depth + 1);
                // Covers both a missing name and an empty one. The root is left unnamed here, and
                // FromContent names it after the address.
                if (child.name.empty()) child.name = "GameObject";
                node.children.push_back(std::move(child));
            }
        }
        // Has to come last: a field not yet asked for would be reported as a typo.
        r.ReportUnread();
    }

private:
    // Counts one more node or part; false (logged) for something that is not an object or one
    // past the limit.
    bool Admit(FieldReader& r, const char* what) {
        // Something that is not an object is refused before the count goes up, so it uses none of
        // the limit.
        if (!r.Object().is_object()) {
            r.Problem(std::string("expected a ") + what + " object");
            return false;
        }
        if (++_count > ObjectTemplate::MaxNodes) {
            // The count keeps rising after the limit so that the message appears once: with a
            // limit of 20000, number 20001 logs it and 20002 is dropped silently.
            if (_count == ObjectTemplate::MaxNodes + 1)
                r.Problem("more than " + std::to_string(ObjectTemplate::MaxNodes) +
                          " objects; the rest are dropped");
            return false;
        }
        return true;
    }

    static bool ReadPart(FieldReader& r, ObjectTemplate::Part& part) {
        std::string shape;
        // A bad shape does not end the reading. The remaining fields are still read so that their
        // problems are logged in the same load, and the part is dropped by the result at the end.
        bool usable = r.Read("shape", shape, true);
        if (usable && !MeshPart::ShapeFromName(shape, part.shape)) {
            r.FieldProblem("shape", "\"" + shape + "\" is not one of box, sphere, capsule, cylinder, cone");
            usable = false;
        }
        // A nameless part is called after its shape, such as "sphere". A name given as "" counts
        // as read and stays empty.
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

// The quick reading (FromCleanContent): the same tree as Reader, straight from simdjson's, for
// content without a problem. Each check mirrors one of Reader's (through FieldReader's) and gives
// up where that one would log; so does a repeated key, where nlohmann keeps the last.
class CleanReader {
public:
    using Element = simdjson::dom::element;

    // False means the whole template is abandoned, so a node left half filled does not matter. The
    // case numbers are positions in `fields`, and the two must be kept in step.
    bool ReadNode(Element e, ObjectTemplate::Node& node, int depth) {
        static constexpr std::string_view fields[] = {"name",     "tag",   "layer", "active",
                                                      "position", "rotation", "scale", "parts",
                                                      "components", "children"};
        unsigned seen = 0;
        return EachField(e, fields, seen, [&](std::size_t which, Element v) {
            switch (which) {
                case 0: return Text(v, node.name);
                // The other reader logs an empty tag and replaces it, so here it has to count as a
                // failure.
                case 1: return Text(v, node.tag) && !node.tag.empty();
                case 2: return Integer(v, 0, 31, node.layer);
                case 3: return v.get_bool().get(node.active) == simdjson::SUCCESS;
                case 4: return Vector(v, node.position);
                case 5: return Vector(v, node.rotation);
                case 6: return Scale(v, node.scale);
                case 7: return ReadParts(v, node);
                case 8: return ReadComponents(v, node);
                case 9: return ReadChildren(v, node, depth);
            }
            return false;
        });
    }

private:
    // Calls read(the field's index in `fields`, its value) for each field of an object, noting
    // the fields met in `seen`; false for something that is not an object, a field unknown or
    // repeated, or a read that fails. "_..." is a note for people.
    template <std::size_t N, class Read>
    static bool EachField(Element e, const std::string_view (&fields)[N], unsigned& seen, Read&& read) {
        simdjson::dom::object object;
        if (e.get_object().get(object) != simdjson::SUCCESS) return false;
        for (const simdjson::dom::key_value_pair field : object) {
            // Notes are skipped before the check for repeats, so the same "_note" key may appear
            // twice.
            if (!field.key.empty() && field.key[0] == '_') continue;
            std::size_t i = 0;
            while (i < N && field.key != fields[i]) ++i;
            // One bit per field: "tag" has index 1 and sets bit value 2, so a second "tag" finds
            // it set and fails. The test for an unknown key comes first, which keeps the shift
            // below N. `seen` limits a table to the number of bits in an unsigned.
            if (i == N || (seen & (1u << i))) return false;
            seen |= 1u << i;
            if (!read(i, field.value)) return false;
        }
        return true;
    }

    static bool Text(Element v, std::string& out) {
        std::string_view text;
        if (v.get_string().get(text) != simdjson::SUCCESS || text.size() > FieldReader::MaxTextBytes)
            return false;
        // Copies the bytes, as the view points into memory owned by simdjson's parser or document.
        out.assign(text);
        return true;
    }

    static bool Integer(Element v, int min, int max, int& out) {
        // simdjson's UINT64 is past INT64_MAX, and so past any int.
        if (v.type() != simdjson::dom::element_type::INT64) return false;
        // The type was checked just above, so the unchecked access is valid. The range is tested
        // in 64 bits, before the cast could cut the value down.
        const std::int64_t value = v.get_int64().value_unsafe();
        if (value < min || value > max) return false;
        out = static_cast<int>(value);
        return true;
    }

    // A finite number from -MaxMagnitude to MaxMagnitude, as FieldReader::IsNumberIn.
    static bool Number(Element v, float& out) {
        double value = 0;
        switch (v.type()) {
            case simdjson::dom::element_type::INT64:
                value = static_cast<double>(v.get_int64().value_unsafe());
                break;
            case simdjson::dom::element_type::UINT64:
                value = static_cast<double>(v.get_uint64().value_unsafe());
                break;
            case simdjson::dom::element_type::DOUBLE: value = v.get_double().value_unsafe(); break;
            default: return false;
        }
        // Compared as a double, before rounding to float: 100000.001 is refused here, though as a
        // float it would become exactly 100000.
        if (!std::isfinite(value) || value < -FieldReader::MaxMagnitude || value > FieldReader::MaxMagnitude)
            return false;
        out = static_cast<float>(value);
        return true;
    }

    static bool Vector(Element v, Vector3& out) {
        simdjson::dom::array items;
        // The size is settled before the loop, which writes into three slots without a check of
        // its own.
        if (v.get_array().get(items) != simdjson::SUCCESS || items.size() != 3) return false;
        float xyz[3];
        int i = 0;
        for (const Element item : items)
            if (!Number(item, xyz[i++])) return false;
        out = Vector3(xyz[0], xyz[1], xyz[2]);
        return true;
    }

    // One number for all three axes, or [x, y, z].
    static bool Scale(Element v, Vector3& out) {
        if (!v.is_number()) return Vector(v, out);
        float uniform = 0;
        if (!Number(v, uniform)) return false;
        out = Vector3(uniform);
        return true;
    }

    // "#rrggbb" / "#rrggbbaa" straight from the text; the other shapes through FieldReader's own reading.
    static bool Colour(Element v, Color& out) {
        std::string_view text;
        // A string is decided here either way: one that is not a hex colour fails without trying
        // the other shapes.
        if (v.get_string().get(text) == simdjson::SUCCESS) return FieldReader::ParseHexColor(text, out);
        std::string problem;
        // The problem text is dropped on purpose, since a failure sends the content to the reader
        // that logs.
        return FieldReader::ParseColor(ContentDom::ToJson(v), out, problem);
    }

    // One more node or part, within the limit.
    bool Admit() { return ++_count <= ObjectTemplate::MaxNodes; }

    bool ReadParts(Element v, ObjectTemplate::Node& node) {
        simdjson::dom::array items;
        if (v.get_array().get(items) != simdjson::SUCCESS) return false;
        node.parts.reserve(items.size());
        for (const Element item : items)
            if (!Admit() || !ReadPart(item, node.parts.emplace_back())) return false;
        return true;
    }

    static bool ReadPart(Element e, ObjectTemplate::Part& part) {
        static constexpr std::string_view fields[] = {"shape",    "name",     "color", "material",
                                                      "position", "rotation", "size"};
        unsigned seen = 0;
        // A view is enough, because the document it points into outlives this call. It is kept for
        // the name, which may have to be taken from it after the loop.
        std::string_view shape;
        const bool read = EachField(e, fields, seen, [&](std::size_t which, Element v) {
            switch (which) {
                case 0:
                    return v.get_string().get(shape) == simdjson::SUCCESS &&
                           shape.size() <= FieldReader::MaxTextBytes &&
                           MeshPart::ShapeFromName(shape, part.shape);
                case 1: return Text(v, part.name);
                case 2: return Colour(v, part.color);
                case 3: return Text(v, part.material);
                case 4: return Vector(v, part.position);
                case 5: return Vector(v, part.rotation);
                case 6: return Scale(v, part.size);
            }
            return false;
        });
        if (!read || !(seen & 1u)) return false;  // no shape
        // Bit value 2 belongs to "name". Testing the bit rather than an empty string keeps an
        // explicit "" as it is, like the other reader.
        if (!(seen & 2u)) part.name.assign(shape);
        return true;
    }

    bool ReadComponents(Element v, ObjectTemplate::Node& node) {
        simdjson::dom::array items;
        if (v.get_array().get(items) != simdjson::SUCCESS) return false;
        std::size_t i = 0;
        for (const Element item : items) {
            if (!item.is_object()) return false;
            nlohmann::json fields = ContentDom::ToJson(item);
            const auto type = fields.find("type");
            if (type == fields.end() || !type->is_string()) return false;
            // The name is copied out before `fields` is moved into the entry, because `type`
            // points into `fields`.
            std::string name = type->get<std::string>();
            if (name.size() > FieldReader::MaxTextBytes || !ComponentRegistry::Has(name)) return false;
            node.components.push_back(
                {std::move(name), std::move(fields), Within(Indexed("components", i++))});
        }
        return true;
    }

    bool ReadChildren(Element v, ObjectTemplate::Node& node, int depth) {
        simdjson::dom::array items;
        if (v.get_array().get(items) != simdjson::SUCCESS) return false;
        // An empty list is fine even at the last level, where the other reader would find nothing
        // to log either.
        if (depth + 1 >= ObjectTemplate::MaxDepth && items.size() > 0) return false;
        node.children.reserve(items.size());
        std::size_t i = 0;
        for (const Element item : items) {
            if (!Admit()) return false;
            // The path grows on the way down and is cut back on the way up. Under "children[3]"
            // (11 characters) a first child reads as "children[3].children[0]", and the resize to
            // 11 restores the parent's path for its next child.
            const std::size_t mark = _path.size();
            _path = Within(Indexed("children", i++));
            ObjectTemplate::Node child;
            const bool ok = ReadNode(item, child, depth + 1);
            _path.resize(mark);
            if (!ok) return false;
            if (child.name.empty()) child.name = "GameObject";
            node.children.push_back(std::move(child));
        }
        return true;
    }

    // A place under the node being read, as FieldReader::Child names it.
    std::string Within(const std::string& part) const { return _path.empty() ? part : _path + "." + part; }

    std::size_t _count = 1;  // the root
    std::string _path;
};

// One step of the second pass: a component entry or a part's look to add to a built object.
struct Pending {
    GameObject* object;
    // One of `component` and `part` is set and the other is null. Both point into the template's
    // own nodes, so the template must stay alive and unchanged until the second pass ends.
    const ObjectTemplate::ComponentEntry* component;
    const ObjectTemplate::Part* part;
};

// Places a transform made a moment ago. It is unrotated, as zero angles (not "-0") would leave it,
// so those are not worked out again.
void Place(Transform& t, const Vector3& position, const Vector3& rotation, const Vector3& scale) {
    t.SetLocalPosition(position);
    // The sign bits are tested separately because -0 compares equal to 0 and would otherwise slip
    // through as no rotation.
    if (rotation != Vector3(0) || std::signbit(rotation.x) || std::signbit(rotation.y) ||
        std::signbit(rotation.z))
        t.SetLocalEulerAngles(rotation);
    t.SetLocalScale(scale);
}

// Creates the object for a node, then those for its parts and children, and queues the second pass
// without adding any component. The queue order is the order components are added in: the node's
// own, its parts' looks, then each child's subtree.
GameObject& BuildObjects(const ObjectTemplate::Node& node, Transform* parent, std::vector<Pending>& pending) {
    GameObject& object = GameObject::Create(node.name, parent);
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    object.SetActive(node.active);
    Place(object.GetTransform(), node.position, node.rotation, node.scale);
    // Parts and child nodes both become children of this transform, so the room is for their sum.
    object.GetTransform().ReserveChildren(node.parts.size() + node.children.size());
    for (const auto& c : node.components)
        pending.push_back({&object, &c, nullptr});
    for (const auto& part : node.parts) {
        GameObject& p = GameObject::Create(part.name, &object.GetTransform());
        // A part has no layer, tag or active flag of its own in the file. It takes the node's
        // layer, and the other two stay as Create leaves them.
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
    // The readers count straight into the template, so LoadProblems covers the nested nodes and
    // parts as well.
    FieldReader r(address, "", root, &t->_loadProblems);
    std::size_t count = 1;
    Reader(count).ReadNode(r, t->_root, 0);
    // "Stages/007" gives "007". Without a slash rfind returns npos, and adding 1 wraps to 0, so
    // the whole address is used.
    if (t->_root.name.empty()) t->_root.name = address.substr(address.rfind('/') + 1);
    return t;
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromCleanContent(const std::string& address,
                                                                 const simdjson::dom::element& root) {
    auto t = std::make_shared<ObjectTemplate>();
    t->_address = address;
    // Null tells the caller to read the content again with FromContent. On success the problem
    // count stays at 0, as content with a problem does not get this far.
    if (!CleanReader().ReadNode(root, t->_root, 0)) return nullptr;
    if (t->_root.name.empty()) t->_root.name = address.substr(address.rfind('/') + 1);
    return t;
}

GameObject& ObjectTemplate::Instantiate(Transform* parent, int* problems) const {
    // Filled completely before the first component is added, so a builder can already find objects
    // that come later in the tree.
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
        // A fresh reader for each entry, so its record of fields read starts empty. The path
        // becomes, for example, "children[3].components[0] (BoxCollider)".
        FieldReader reader(_address, entry.path + " (" + entry.type + ")", entry.fields, &count);
        // Looked up again on each instantiation, as the check at load time says nothing about the
        // registry now. A missing type costs this entry only.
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
            // Skips the report of unread fields: the builder stopped partway, so fields it never
            // reached would be logged as typos.
            continue;
        }
        // "type" was read at load time through another reader, so this one would take it for a
        // field nobody asked for.
        reader.ReportUnread({"type"});
    }
    // Added rather than assigned, so a caller can total several instantiations in one counter.
    if (problems) *problems += count;
    return root;
}

}  // namespace Engine
