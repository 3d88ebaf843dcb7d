// LoadingScene: the spin, the wait and the way on.
#include "ui/loading/LoadingScene.h"

#include "core/RemoteConfigManager.h"
#include "core/SceneManager.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Zumbra::Loading {

void LoadingScene::Start() {
    Engine::Tasks::StartRoutine(*this, WaitAndOpenMain());
}

Engine::Tasks::Task<> LoadingScene::WaitAndOpenMain() {
    namespace Tw = Engine::Tweens;
    // A full turn ends at the angle it began with, so restarting the loop shows no jump.
    if (Engine::GameObject* icon = loadingIcon.Get())
        _tween = Tw::LocalRotate(icon->GetTransform(), {0, 0, -360}, TurnSeconds, Tw::RotateMode::Beyond360)
                     .SetEase(Tw::Ease::Linear)
                     .SetLoops(-1, Tw::LoopType::Restart);
    const double start = Engine::Time::Elapsed();
    // Tested before the first wait, so values already loaded cost no extra frame. On a timeout the
    // main scene opens without them.
    while (Engine::Time::Elapsed() - start < TimeOut && !RemoteConfigManager::IsLoaded())
        co_await Engine::Tasks::NextFrame();
    // With -1 loops the turn never ends by itself.
    _tween.Kill();
    // Looked up again because the icon may have been destroyed during the wait.
    if (Engine::GameObject* icon = loadingIcon.Get()) icon->SetActive(false);
    SceneManager::GoToMain();
}

}  // namespace Zumbra::Loading
