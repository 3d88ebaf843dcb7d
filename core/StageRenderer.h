// StageRenderer: gives the course its bonus look on bonus levels: while PlayData.IsBonusLevel
// holds, `renderer` draws with `bonusMaterial`, otherwise with the material it had at start. The
// flag is watched once per frame, so a declined bonus level looks ordinary again at the next
// check. Not a renderer: it only swaps a material name. A component of the main scene.
#pragma once

#include <memory>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/rx/Watch.h"
#include "engine/scene/Component.h"

namespace Zumbra::Game {

class StageRenderer : public Engine::Component {
public:
    Engine::Handle<Engine::MeshRenderer> renderer;  // designer-set: the renderer whose material changes
    std::string bonusMaterial;                      // designer-set: the material of bonus levels

protected:
    void Start() override;

private:
    void ShowBonus(bool bonus);

    std::string _normalMaterial;  // the renderer's material at start
    std::shared_ptr<Engine::Rx::SharedWatch<bool>> _watch;
};

}  // namespace Zumbra::Game
