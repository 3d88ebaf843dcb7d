// LoadingScene: the component of the loading scene that the application opens on: it spins the
// loading icon (a full turn every 2 seconds, restarting) until the remote tuning values have arrived
// or TimeOut seconds of game time have passed, then stops the icon, hides it and opens the main
// scene. If the values are already in, the main scene is asked for in the scene's first frame. Not
// the screen's look (BuildLoadingScene makes it). Main thread only.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"

namespace Zumbra::Loading {

class LoadingScene : public Engine::Component {
public:
    static constexpr double TimeOut = 5.0;      // seconds of game time
    static constexpr float TurnSeconds = 2.0f;  // one turn of the icon

    Engine::Handle<Engine::GameObject> loadingIcon;  // the object whose transform spins

protected:
    void Start() override;

private:
    Engine::Tasks::Task<> WaitAndOpenMain();

    Engine::Tweens::Tween _tween;
};

}  // namespace Zumbra::Loading
