// StageRenderer: the bonus material, from the first frame and at every change of the flag.
#include "core/StageRenderer.h"

#include <spdlog/spdlog.h>

#include "core/PlayData.h"
#include "engine/rx/Watch.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

void StageRenderer::Start() {
    if (!renderer) {
        spdlog::error("Content: {}: StageRenderer without a renderer; the bonus look is off",
                      GetGameObject().Name());
        return;
    }
    _normalMaterial = renderer->sharedMaterial;
    // Read once a frame for every piece of the course (a few hundred), told to each on a change.
    _watch = Engine::Rx::SharedWatch<bool>::For<StageRenderer>([&play = PlayData::Instance()] { return play.IsBonusLevel; });
    ShowBonus(PlayData::Instance().IsBonusLevel);
    _watch->Changed().Subscribe([this](bool bonus) { ShowBonus(bonus); }).AddTo(Disposables());
}

void StageRenderer::ShowBonus(bool bonus) {
    if (renderer) renderer->sharedMaterial = bonus ? bonusMaterial : _normalMaterial;
}

}  // namespace Zumbra::Game
