// MaterialTable: the built-in materials parts may name ("Ground", "Glass", "Emissive", "Unlit", the
// gates' "GatePositive" and "GateNegative", the bonus levels' "BonusGround", and the plain lit look
// of an empty name), and how each
// is shaded. Not GL state: plain numbers the renderer hands its shader per draw. An unknown name is
// logged once ("Render: unknown material ...") and drawn with the plain lit look. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Gfx {

struct MaterialLook {
    std::string name;
    bool lit = true;           // sun and ambient light; false: the colour as it is
    bool transparent = false;  // always blended, whatever the colour's alpha
    float specular = 0.12f;    // strength of the sun's highlight
    float shininess = 24;      // Blinn-Phong exponent: higher is a smaller, sharper highlight
    float wrap = 0.4f;         // how far the sun's light wraps past the terminator (soft lambert)
    float fogResistance = 0;   // 0: fogged like anything else; 1: fog never hides it
    float brightness = 1;      // unlit colour scale (a little over 1 makes it glow)
    float rim = 0;             // glancing-angle opacity and brightness (glass edges)
    float glow = 0;            // lit looks: some of the colour shown whatever the light (glass)
    float grain = 0;           // how far the colour varies in patches over the ground (0 to 1)
    // A material with a colour of its own: the part's colour is taken this far towards `paint`
    // (0 keeps the part's colour, 1 replaces it; the part's alpha stays).
    float paintAmount = 0;
    float paint[3] = {1, 1, 1};  // sRGB, as a colour picker shows it
};

class MaterialTable {
public:
    static constexpr int Default = 0;  // the plain lit look: empty or unknown names

    MaterialTable();
    // The index of the material named `name`; Default (logged once per name) when unknown.
    int Find(std::string_view name);
    const MaterialLook& operator[](int index) const { return _looks[static_cast<std::size_t>(index)]; }
    int Count() const { return static_cast<int>(_looks.size()); }

private:
    std::vector<MaterialLook> _looks;
    std::vector<std::string> _unknown;  // names already reported
};

}  // namespace Engine::Gfx
