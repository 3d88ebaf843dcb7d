// MaterialPropertyBlock: the name table and the fixed slots.
#include "engine/render/MaterialPropertyBlock.h"

#include <cassert>
#include <string>
#include <unordered_map>

namespace Engine {

namespace {
// is_transparent, together with std::equal_to<>, lets find take a string_view directly, so looking
// up a known name builds no std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_map<std::string, int, NameHash, std::equal_to<>>& Names() {
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> names;
    return names;
}
}  // namespace

int MaterialPropertyBlock::PropertyToID(std::string_view name) {
    auto& names = Names();
    if (auto it = names.find(name); it != names.end()) return it->second;
    // Names are never erased, so the table's size is the next free id: 0, 1, 2 and so on.
    const int id = static_cast<int>(names.size());
    names.emplace(std::string(name), id);
    return id;
}

int MaterialPropertyBlock::ColorId() {
    // The name is hashed on the first call only; later calls return the stored id.
    static const int id = PropertyToID("_Color");
    return id;
}
int MaterialPropertyBlock::BaseColorId() {
    static const int id = PropertyToID("_BaseColor");
    return id;
}
int MaterialPropertyBlock::AlbedoColorId() {
    static const int id = PropertyToID("_AlbedoColor");
    return id;
}
int MaterialPropertyBlock::EmissionColorId() {
    static const int id = PropertyToID("_EmissionColor");
    return id;
}

void MaterialPropertyBlock::Set(int id, Kind kind, const Vector4& value) {
    for (int i = 0; i < _count; ++i) {
        Entry& e = _entries[static_cast<std::size_t>(i)];
        // The kind is part of the key: a colour and a float under one name take two slots and
        // don't overwrite each other.
        if (e.id == id && e.kind == kind) {
            e.value = value;
            return;
        }
    }
    assert(_count < Capacity && "too many properties in one block");
    // With assertions compiled out, a ninth property is dropped here. Changing one already held
    // still works in a full block, because the loop above returns first.
    if (_count >= Capacity) return;
    _entries[static_cast<std::size_t>(_count++)] = Entry{id, kind, value};
}

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id, Kind kind) const {
    // The scan must stop at _count: Clear only resets the count, so old entries remain in the
    // array beyond it.
    for (int i = 0; i < _count; ++i) {
        const Entry& e = _entries[static_cast<std::size_t>(i)];
        if (e.id == id && e.kind == kind) return &e;
    }
    return nullptr;
}

bool MaterialPropertyBlock::TryGetColor(int id, Color& out) const {
    const Entry* e = Find(id, Kind::Color);
    if (!e) return false;
    out = {e->value.x, e->value.y, e->value.z, e->value.w};
    return true;
}

bool MaterialPropertyBlock::TryGetFloat(int id, float& out) const {
    const Entry* e = Find(id, Kind::Float);
    if (!e) return false;
    // SetFloat packs its value into x and leaves the other three at zero.
    out = e->value.x;
    return true;
}

}  // namespace Engine
