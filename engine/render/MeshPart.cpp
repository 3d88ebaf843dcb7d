// MeshPart: the process-wide list of parts, kept by construction and destruction.
#include "engine/render/MeshPart.h"

namespace Engine {

namespace {
std::vector<MeshPart*>& Registry() {
    static std::vector<MeshPart*> parts;
    return parts;
}
std::vector<MeshPart*>& ActiveParts() {
    static std::vector<MeshPart*> parts;
    return parts;
}
}  // namespace

// This is the live list, not a copy: creating or destroying a part during a loop over it can
// invalidate iterators or change the order.
const std::vector<MeshPart*>& MeshPart::All() {
    return Registry();
}

const std::vector<MeshPart*>& MeshPart::Active() {
    return ActiveParts();
}

void MeshPart::OnEnable() {
    // A second entry would break removal, since a part remembers only one index.
    if (_activeIndex != NotActive) return;
    auto& parts = ActiveParts();
    _activeIndex = parts.size();
    parts.push_back(this);
}

void MeshPart::OnDisable() {
    LeaveActive();
}

void MeshPart::LeaveActive() {
    if (_activeIndex == NotActive) return;
    auto& parts = ActiveParts();
    MeshPart* last = parts.back();
    // Removing B from [A, B, C, D] gives [A, D, C], with D's index now 1. NotActive is set last
    // because this part may itself be the last entry.
    parts[_activeIndex] = last;
    last->_activeIndex = _activeIndex;
    parts.pop_back();
    _activeIndex = NotActive;
}

void MeshPart::Register() {
    auto& parts = Registry();
    _registryIndex = parts.size();
    parts.push_back(this);
}

MeshPart::~MeshPart() {
    // A part destroyed while active would otherwise leave a dangling pointer in the active list.
    LeaveActive();
    // Swap with the last entry so that removal is constant time.
    auto& parts = Registry();
    MeshPart* last = parts.back();
    parts[_registryIndex] = last;
    last->_registryIndex = _registryIndex;
    parts.pop_back();
}

}  // namespace Engine
