// MeshPart: the process-wide list of parts, kept by construction and destruction.
#include "engine/render/MeshPart.h"

namespace Engine {

namespace {
std::vector<MeshPart*>& Registry() {
    static std::vector<MeshPart*> parts;
    return parts;
}
}  // namespace

const std::vector<MeshPart*>& MeshPart::All() {
    return Registry();
}

void MeshPart::Register() {
    auto& parts = Registry();
    _registryIndex = parts.size();
    parts.push_back(this);
}

MeshPart::~MeshPart() {
    // Swap with the last entry so that removal is constant time.
    auto& parts = Registry();
    MeshPart* last = parts.back();
    parts[_registryIndex] = last;
    last->_registryIndex = _registryIndex;
    parts.pop_back();
}

}  // namespace Engine
