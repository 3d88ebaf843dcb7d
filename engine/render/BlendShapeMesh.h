// BlendShapeMesh: a drawn model with blend shapes (a zapper's frame, a worn net, a thinning body).
// The model is the primitive parts below the component's object; each shape moves and scales some
// of them, by an offset and a scale factor reached at weight 100 and linear in the weight. Game code
// sets the weights (0 to 100, as the content authors them); each change puts the weighted sum of the
// shapes on the parts' local transforms at once, from their rest placement (taken when the shapes
// first bind). A renderer like MeshRenderer: switching the component off hides the parts it draws,
// switching it on shows them again, and its property block reaches every part it draws. It draws
// the parts below its object, or, when given `Draws` (a skinned body whose pieces ride on the
// bones of a rig), the parts at and below each of those paths. A component, owned by its game
// object; main thread only.
//
// A part is shaped by blend shapes or keyed by an animation clip, not both: the later writer wins.
#pragma once

#include <array>
#include <cassert>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class MeshPart;

class BlendShapeMesh : public MeshRenderer {
public:
    static constexpr int MaxBlendShapes = 8;

    // What one shape does to one part at weight 100.
    struct PartDelta {
        std::string path;  // from the component's object: "Frame/Top"
        Vector3 offset{0};  // metres, in the part's parent space
        Vector3 scale{1};   // factor on the part's rest scale
        mutable bool missingReported = false;  // a path that led nowhere is logged once
    };
    struct Shape {
        std::string name;
        std::vector<PartDelta> parts;
    };
    struct Definition {
        std::vector<Shape> shapes;  // index = blend shape index
        std::string source;         // for log lines: the address and place in the file
    };

    BlendShapeMesh() = default;
    BlendShapeMesh(const BlendShapeMesh& other);

    float GetBlendShapeWeight(int index) const {
        assert(index >= 0 && index < MaxBlendShapes);
        return _weights[static_cast<std::size_t>(index)];
    }
    void SetBlendShapeWeight(int index, float weight);
    int BlendShapeCount() const { return _definition ? static_cast<int>(_definition->shapes.size()) : 0; }

    // The shapes; shared by clones. Parts bind when the weights are next applied.
    void SetShapes(std::shared_ptr<const Definition> definition);
    const Definition* Shapes() const { return _definition.get(); }

    // Paths from this object ("../Body/Spine/Torso") to the parts or nodes it draws, in place of the
    // parts below it; set before the first draw-related call (they are found once).
    void SetDraws(std::vector<std::string> paths);
    const std::vector<std::string>& Draws() const { return _draws; }

    // Copies the block in and onto every part it draws. Never allocates once the parts are found.
    void SetPropertyBlock(const MaterialPropertyBlock& block) override;

    // Sets a weight when `renderer` is a blend-shape mesh; a plain renderer (a primitive part) has no
    // shapes to wear and is left as it is.
    static void SetWeight(MeshRenderer* renderer, int index, float weight) {
        if (auto* mesh = dynamic_cast<BlendShapeMesh*>(renderer)) mesh->SetBlendShapeWeight(index, weight);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Target {
        std::string path;
        Handle<GameObject> object;
        Vector3 restPosition{0}, restScale{1};
    };
    void Bind();
    void Apply();
    // The parts it draws, found on first need (and again in a clone's own tree).
    const std::vector<Handle<MeshPart>>& DrawnParts();

    std::array<float, MaxBlendShapes> _weights{};
    std::shared_ptr<const Definition> _definition;
    std::vector<Target> _targets;  // one per distinct path of the shapes
    // Per shape, per part delta: the index in _targets, or -1 when the path led nowhere.
    std::vector<std::vector<int>> _deltaTargets;
    bool _bound = false;
    bool _handlesPending = false;         // cloned: the targets' objects are the source's
    std::vector<Handle<MeshPart>> _hidden;  // parts this component hid when it was switched off
    std::vector<std::string> _draws;        // empty: the parts below its object
    std::vector<Handle<MeshPart>> _drawn;
    bool _drawnFound = false;
};

}  // namespace Engine
