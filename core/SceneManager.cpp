// SceneManager: scene switches by name, or by build index for a reload. An unknown scene is logged
// and ignored by the engine, so a scene not registered yet leaves the current one running.
#include "core/SceneManager.h"

#include "engine/Runtime.h"

namespace Zumbra {

bool SceneManager::Reload() {
    Engine::SceneManager& scenes = Engine::Runtime::Current().Scenes();
    return scenes.LoadScene(scenes.ActiveScene().BuildIndex());
}

bool SceneManager::GoToMain() {
    return Engine::Runtime::Current().Scenes().LoadScene(SCENE_MAIN);
}
bool SceneManager::GoToSkinUnlock() {
    return Engine::Runtime::Current().Scenes().LoadScene(SCENE_SKIN_UNLOCK);
}
bool SceneManager::GoToSkinSelect() {
    return Engine::Runtime::Current().Scenes().LoadScene(SCENE_SKIN_SELECT);
}

}  // namespace Zumbra
