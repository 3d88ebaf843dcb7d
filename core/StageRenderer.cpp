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
    // Read every frame by every piece of the course: look the play data up once.
    Engine::Rx::ObserveEveryValueChanged(*this, [&play = PlayData::Instance()] { return play.IsBonusLevel; })
        .Subscribe([this](bool bonus) {
            if (renderer) renderer->sharedMaterial = bonus ? bonusMaterial : _normalMaterial;
        })
        .AddTo(Disposables());
}

}  // namespace Zumbra::Game
