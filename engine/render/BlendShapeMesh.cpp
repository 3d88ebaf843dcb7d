// BlendShapeMesh: weights to part transforms, and hiding the parts when switched off.
#include "engine/render/BlendShapeMesh.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/anim/TransformPath.h"
#include "engine/render/MeshPart.h"

namespace Engine {

// Plays blend shapes by moving and scaling separate child parts instead of deforming vertices.
// Bind turns the definition's paths into objects with a recorded rest placement, and Apply
// recomputes each part from that rest whenever a weight or the definition changes. Apply calls
// Bind itself when the definition is new, or when a copied mesh still has to find the parts in its
// own tree. The drawn parts are a separate, cached list, used to pass on property blocks and to
// hide and restore what is shown.
BlendShapeMesh::BlendShapeMesh(const BlendShapeMesh& other)
    : MeshRenderer(other),
      _weights(other._weights),
      _definition(other._definition),
      _targets(other._targets),
      _deltaTargets(other._deltaTargets),
      _bound(other._bound),
      _handlesPending(other._bound),
      _draws(other._draws) {}

// The new paths are looked up on the next DrawnParts call, not here.
void BlendShapeMesh::SetDraws(std::vector<std::string> paths) {
    _draws = std::move(paths);
    _drawnFound = false;
}

const std::vector<Handle<MeshPart>>& BlendShapeMesh::DrawnParts() {
    if (_drawnFound) return _drawn;
    // Set before the search, so a missing path is warned about once and not on every call. Parts
    // added to the tree later stay unseen until SetDraws resets this.
    _drawnFound = true;
    _drawn.clear();
    std::vector<MeshPart*> parts;
    if (_draws.empty()) {
        GetGameObject().GetComponentsInChildren<MeshPart>(parts, true);
    } else {
        for (const std::string& path : _draws) {
            if (Transform* t = TransformPath::Find(GetTransform(), path))
                t->GetGameObject().GetComponentsInChildren<MeshPart>(parts, true);
            else
                spdlog::warn("Content: {}: drawn part \"{}\" not found",
                             _definition && !_definition->source.empty() ? _definition->source : GetGameObject().Name(),
                             path);
        }
    }
    _drawn.reserve(parts.size());
    // Kept as handles because a part may be destroyed while the list is cached; callers check
    // Get() before use.
    for (MeshPart* part : parts)
        _drawn.emplace_back(part);
    return _drawn;
}

void BlendShapeMesh::SetPropertyBlock(const MaterialPropertyBlock& block) {
    MeshRenderer::SetPropertyBlock(block);
    for (const Handle<MeshPart>& part : DrawnParts())
        if (MeshPart* p = part.Get()) p->SetPropertyBlock(block);
}

// Forces a new Bind. With a null definition Apply returns at once and the parts stay as they are.
void BlendShapeMesh::SetShapes(std::shared_ptr<const Definition> definition) {
    _definition = std::move(definition);
    _bound = false;
    Apply();
}

void BlendShapeMesh::SetBlendShapeWeight(int index, float weight) {
    assert(index >= 0 && index < MaxBlendShapes);
    float& w = _weights[static_cast<std::size_t>(index)];
    if (w == weight) return;
    w = weight;
    // A weight beyond the current shapes is stored but moves nothing yet.
    if (index < BlendShapeCount()) Apply();
}

void BlendShapeMesh::Bind() {
    if (_handlesPending && _bound) {
        // A clone: the same paths in its own tree, at the source's rest placement.
        for (Target& target : _targets) {
            // A part that the full binding below did not find has only -1 entries in
            // _deltaTargets, so looking for it again would change nothing.
            if (!target.object.GetUnchecked()) continue;
            Transform* t = TransformPath::Find(GetTransform(), target.path);
            target.object = t ? &t->GetGameObject() : nullptr;
        }
        _handlesPending = false;
        return;
    }
    _handlesPending = false;
    // Parts already bound keep their rest placement (it is not the shaped one they show now).
    std::vector<Target> previous = std::move(_targets);
    _targets.clear();
    _deltaTargets.clear();
    for (const Shape& shape : _definition->shapes) {
        std::vector<int>& indices = _deltaTargets.emplace_back();
        for (const PartDelta& delta : shape.parts) {
            auto same = [&delta](const Target& t) { return t.path == delta.path; };
            // One target per path, however many shapes name it, so that their offsets add up on
            // the same part.
            auto known = std::find_if(_targets.begin(), _targets.end(), same);
            if (known == _targets.end()) {
                Target target;
                target.path = delta.path;
                auto old = std::find_if(previous.begin(), previous.end(), same);
                if (old != previous.end()) {
                    // Carries the old rest over: a part resting at x 1 but shown at 1.5 would
                    // otherwise take 1.5 as its rest and drift with each rebinding.
                    target = *old;
                } else if (Transform* t = TransformPath::Find(GetTransform(), delta.path)) {
                    target.object = &t->GetGameObject();
                    target.restPosition = t->LocalPosition();
                    target.restScale = t->LocalScale();
                }
                if (!target.object.GetUnchecked() && !delta.missingReported) {
                    // The mark sits on the shared definition, so other meshes using it do not
                    // repeat the warning.
                    delta.missingReported = true;
                    spdlog::warn("Content: {}: blend shape \"{}\": part \"{}\" not found",
                                 _definition->source.empty() ? GetGameObject().Name() : _definition->source,
                                 shape.name, delta.path);
                }
                _targets.push_back(std::move(target));
                // push_back may move the vector's storage, so the iterator is taken afresh.
                known = _targets.end() - 1;
            }
            // Stores an index, which survives that growth. The -1 for a missing part keeps this
            // list in step with shape.parts, which Apply walks by the same position.
            indices.push_back(known->object.GetUnchecked() ? static_cast<int>(known - _targets.begin()) : -1);
        }
    }
    _bound = true;
}

void BlendShapeMesh::Apply() {
    if (!_definition) return;
    if (!_bound || _handlesPending) Bind();
    // Each part: rest + the weighted sum of the offsets; rest scale times 1 + the weighted sum of
    // (factor - 1). Weights outside 0 to 100 shape as their nearest end.
    for (Target& target : _targets) {
        GameObject* object = target.object.Get();
        if (!object) continue;
        // Scale factors add rather than multiply: scale 1.5 at weight 50 and scale 2 at weight 100
        // give 1 + 0.25 + 1 = 2.25, not 2.5.
        Vector3 offset(0), factor(1);
        for (std::size_t s = 0; s < _deltaTargets.size() && s < MaxBlendShapes; ++s) {
            const float w = std::clamp(_weights[s], 0.0f, 100.0f) / 100.0f;
            if (w == 0) continue;
            const std::vector<PartDelta>& deltas = _definition->shapes[s].parts;
            for (std::size_t d = 0; d < deltas.size(); ++d) {
                // The test for -1 comes first, as it must not be used as an index; the address
                // comparison then picks the deltas of this part.
                if (_deltaTargets[s][d] < 0 || &_targets[static_cast<std::size_t>(_deltaTargets[s][d])] != &target)
                    continue;
                offset += deltas[d].offset * w;
                factor += (deltas[d].scale - Vector3(1)) * w;
            }
        }
        Transform& t = object->GetTransform();
        // Computed from rest, not from the current placement, so repeated calls do not build up
        // and zero weights return the part to rest.
        t.SetLocalPosition(target.restPosition + offset);
        t.SetLocalScale(target.restScale * factor);
    }
}

void BlendShapeMesh::OnDisable() {
    // Switched off (not merely on an object that went inactive): hide what it draws.
    if (Enabled() || IsDestroyed()) return;
    for (const Handle<MeshPart>& handle : DrawnParts())
        if (MeshPart* part = handle.Get(); part && part->Enabled()) {
            // Only parts that were enabled are remembered, so OnEnable does not switch on one that
            // was already off.
            part->SetEnabled(false);
            _hidden.emplace_back(part);
        }
}

void BlendShapeMesh::OnEnable() {
    for (const Handle<MeshPart>& part : _hidden)
        if (MeshPart* p = part.Get()) p->SetEnabled(true);
    // Emptied so that a later enable does not turn on parts switched off for another reason since.
    _hidden.clear();
}

}  // namespace Engine
