// MeshPart: one named primitive part of a model (box, sphere, capsule, cylinder or cone) with its
// colour and material; the part's size is its transform's local scale. Not geometry: the renderer
// builds the meshes. A component on the part's own game object, so that animation clips and blend
// shapes can move or scale the part through its transform. Main thread only. Every MeshPart alive
// in the process is listed in All() (from construction to destruction, whatever its state), and
// those active and enabled in Active(), which the renderer walks without searching the scene.
//
// Each primitive fills the unit cube centred on the object's origin, upright along +Y: a box of
// side 1; a sphere of diameter 1; a cylinder and a cone (apex up) of height 1 and base diameter 1;
// a capsule 1 tall whose round caps take the radius of half the smaller of its x and z sizes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace Engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone };

class MeshPart : public MeshRenderer {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    // Drawn with the coarser cuts of a part half its size at the low look: a still copy of which
    // there are many, small and close together (PoseBake's).
    bool coarserAtLow = false;

    MeshPart() { Register(); }
    MeshPart(const MeshPart& other) : MeshRenderer(other), shape(other.shape), coarserAtLow(other.coarserAtLow) {
        Register();
    }
    MeshPart& operator=(const MeshPart&) = delete;
    ~MeshPart() override;

    // Every MeshPart in the process, in no particular order; destroyed ones stay until freed, so
    // check IsActiveAndEnabled. Valid until the next part is made or freed.
    static const std::vector<MeshPart*>& All();
    // The parts now active and enabled (a destroyed one stays until the end of its frame: check
    // IsDestroyed), in no particular order: what the renderer walks. Valid until the next part is
    // enabled, disabled or freed.
    static const std::vector<MeshPart*>& Active();

    // The renderer's memo of which of its materials `sharedMaterial` named when it last looked, and
    // of the colours it last decoded, so that a steady frame compares instead of computing. Only the
    // renderer touches it.
    struct DrawCache {
        std::string materialName;
        int material = -1;
        Color color{-1, -1, -1, -1}, emission{-1, -1, -1, -1};  // as set (sRGB)
        Vector3 linearColor{0}, linearEmission{0};
        // The low look: how far the part's bounding sphere reached from its model's origin when it
        // was last placed, in the model's own scale (0: not yet known).
        float reach = 0;
    };
    DrawCache& Cache() const { return _cache; }

    // "box", "sphere", "capsule", "cylinder", "cone".
    static std::string_view ShapeName(PrimitiveShape shape) {
        switch (shape) {
            case PrimitiveShape::Box:
                return "box";
            case PrimitiveShape::Sphere:
                return "sphere";
            case PrimitiveShape::Capsule:
                return "capsule";
            case PrimitiveShape::Cylinder:
                return "cylinder";
            case PrimitiveShape::Cone:
                return "cone";
        }
        return "box";
    }
    static bool ShapeFromName(std::string_view name, PrimitiveShape& out) {
        for (PrimitiveShape s : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                 PrimitiveShape::Cylinder, PrimitiveShape::Cone})
            if (ShapeName(s) == name) {
                out = s;
                return true;
            }
        return false;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr std::size_t NotActive = static_cast<std::size_t>(-1);
    void Register();
    void LeaveActive();

    std::size_t _registryIndex = 0;
    std::size_t _activeIndex = NotActive;  // in Active()
    mutable DrawCache _cache;
};

}  // namespace Engine
