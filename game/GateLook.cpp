// GateLook: gate labels on top, passed gates hidden.
#include "game/GateLook.h"

#include <algorithm>

#include "engine/render/MeshPart.h"
#include "game/GateLabel.h"
#include "game/WorldText.h"

namespace Zumbra::Game {

void GateLook::Start() {
    std::vector<GateLabel*> labels;
    GetGameObject().GetComponentsInChildren<GateLabel>(labels, true);
    _gates.clear();
    _hidden = 0;
    for (GateLabel* gate : labels) {
        if (WorldText* text = gate->label.Get()) text->alwaysOnTop = true;
        // The depth is read once, here; a gate moved later is still hidden by its starting z.
        _gates.push_back({gate->GetGameObject(), gate->GetTransform().Position().z});
    }
    // LateUpdate stops at the first gate not yet behind the line, so the list must ascend in z.
    std::stable_sort(_gates.begin(), _gates.end(), [](const Gate& a, const Gate& b) { return a.z < b.z; });
}

void GateLook::LateUpdate() {
    const Engine::GameObject* followed = swarm.Get();
    if (!followed) return;
    const float line = followed->GetTransform().Position().z - BehindMetres;
    // With the swarm at z 20 the line is 14: a gate at 13.9 is hidden, one at 14 stays. _hidden
    // only grows here, so each gate is handled once, and a destroyed one is counted and skipped.
    for (; _hidden < _gates.size() && _gates[_hidden].z < line; ++_hidden) {
        Engine::GameObject* gate = _gates[_hidden].object.Get();
        if (!gate) continue;
        _parts.clear();
        gate->GetComponentsInChildren<Engine::MeshPart>(_parts, true);
        for (Engine::MeshPart* part : _parts)
            part->SetEnabled(false);
        _texts.clear();
        gate->GetComponentsInChildren<WorldText>(_texts, true);
        for (WorldText* text : _texts)
            text->SetEnabled(false);
    }
}

}  // namespace Zumbra::Game
