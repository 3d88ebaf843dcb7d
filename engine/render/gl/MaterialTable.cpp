// MaterialTable: the looks, and the one report per unknown name.
#include "engine/render/gl/MaterialTable.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine::Gfx {

MaterialTable::MaterialTable() {
    MaterialLook lit;
    _looks.push_back(lit);  // Default; its name is empty

    MaterialLook ground = lit;
    ground.name = "Ground";
    ground.specular = 0.03f;
    ground.shininess = 8;
    ground.wrap = 0.25f;
    ground.grain = 0.16f;
    _looks.push_back(ground);
    // The road of a bonus level: gold, glinting in the sun, so a player sees at once that this level
    // is not like the others.
    MaterialLook bonus = ground;
    bonus.name = "BonusGround";
    bonus.paintAmount = 1;
    bonus.paint[0] = 0.8f, bonus.paint[1] = 0.58f, bonus.paint[2] = 0.2f;
    bonus.specular = 0.45f;
    bonus.shininess = 36;
    bonus.glow = 0.05f;
    bonus.grain = 0.22f;
    _looks.push_back(bonus);

    MaterialLook glass = lit;
    glass.name = "Glass";
    glass.transparent = true;
    glass.specular = 0.55f;
    glass.shininess = 72;
    glass.rim = 0.35f;
    glass.glow = 0.3f;  // panels stay bright and clear in any light and haze, as the gates must
    glass.fogResistance = 0.5f;
    _looks.push_back(glass);
    // The gates' two looks while a course is authored: glass, tinted by the part's colour.
    for (const char* gate : {"GatePositive", "GateNegative"}) {
        MaterialLook g = glass;
        g.name = gate;
        _looks.push_back(g);
    }

    MaterialLook emissive = lit;
    emissive.name = "Emissive";
    emissive.lit = false;
    emissive.brightness = 1.3f;
    emissive.fogResistance = 0.75f;
    _looks.push_back(emissive);

    MaterialLook unlit = lit;
    unlit.name = "Unlit";
    unlit.lit = false;
    _looks.push_back(unlit);
}

int MaterialTable::Find(std::string_view name) {
    if (name.empty()) return Default;
    for (std::size_t i = 1; i < _looks.size(); ++i)
        if (_looks[i].name == name) return static_cast<int>(i);
    if (std::find(_unknown.begin(), _unknown.end(), name) == _unknown.end()) {
        _unknown.emplace_back(name);
        spdlog::warn("Render: unknown material \"{}\"; drawn with the plain lit look", name);
    }
    return Default;
}

}  // namespace Engine::Gfx
