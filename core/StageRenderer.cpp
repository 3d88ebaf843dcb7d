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
    Engine::Rx::ObserveEveryValueChanged(*this, [] { return PlayData::Instance().IsBonusLevel; })
        .Subscribe([this](bool bonus) {
            if (renderer) renderer->sharedMaterial = bonus ? bonusMaterial : _normalMaterial;
        })
        .AddTo(Disposables());
}

}  // namespace Zumbra::Game
