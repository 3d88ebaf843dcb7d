// MeshPart: one named primitive part of a model (box, sphere, capsule, cylinder or cone) with its
// colour and material; the part's size is its transform's local scale. Not geometry: the renderer
// builds the meshes. A component on the part's own game object, so that animation clips and blend
// shapes can move or scale the part through its transform. Main thread only.
//
// Each primitive fills the unit cube centred on the object's origin, upright along +Y: a box of
// side 1; a sphere of diameter 1; a cylinder and a cone (apex up) of height 1 and base diameter 1;
// a capsule 1 tall whose round caps take the radius of half the smaller of its x and z sizes.
#pragma once

#include <string_view>

#include "engine/render/MeshRenderer.h"

namespace Engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone };

class MeshPart : public MeshRenderer {
public:
    PrimitiveShape shape = PrimitiveShape::Box;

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
};

}  // namespace Engine
