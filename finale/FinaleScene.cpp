// FinaleScene: the finale's objects in the main scene.
#include "finale/FinaleScene.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "finale/ResultDirector.h"
#include "game/VirtualCameraManager.h"

namespace Zumbra::Game {

void BuildFinale(Engine::Scene&) {
    auto& director = Engine::GameObject::Create("ResultDirector").AddComponent<ResultDirector>();
    director.cameraMgr = Engine::Runtime::Current().Scenes().FindObjectOfType<VirtualCameraManager>(false);
}

}  // namespace Zumbra::Game
