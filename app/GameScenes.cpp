// GameScenes: the build list, in the order the scene manager's indices follow.
#include "app/GameScenes.h"

#include "core/SceneManager.h"
#include "finale/FinaleComponents.h"
#include "finale/FinaleScene.h"
#include "game/MainScene.h"
#include "ui/MainScreens.h"
#include "ui/SkinUnlockScene.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/skins/SkinSelectLayout.h"

namespace Swarm::App {

// Registration order decides the build index, and OpenFirstScene loads by index, so the loading
// scene has to stay first and a new scene is best added at the end. The component types go in
// before any scene that may place them.
void RegisterScenes(Engine::Runtime& runtime) {
    Zumbra::Game::RegisterGameComponents();
    Zumbra::Game::RegisterFinaleComponents();
    Engine::SceneManager& scenes = runtime.Scenes();
    scenes.RegisterScene(std::string(Zumbra::SceneManager::SCENE_LOADING),
                         Zumbra::Loading::BuildLoadingScene);
    // One scene from three builders, run in this order: the level, the finale, then the screens,
    // whose builder is not passed the scene.
    scenes.RegisterScene(std::string(Zumbra::SceneManager::SCENE_MAIN), [](Engine::Scene& scene) {
        Zumbra::Game::BuildMainScene(scene);
        Zumbra::Game::BuildFinale(scene);
        Zumbra::UI::BuildMainScreens();
    });
    scenes.RegisterScene(std::string(Zumbra::SceneManager::SCENE_SKIN_UNLOCK), Zumbra::UI::BuildSkinUnlockScene);
    scenes.RegisterScene(std::string(Zumbra::SceneManager::SCENE_SKIN_SELECT),
                         [](Engine::Scene& scene) { Zumbra::UI::BuildSkinSelectScene(scene); });
}

// Index 0 exists only after RegisterScenes has run on the same runtime.
void OpenFirstScene(Engine::Runtime& runtime) {
    runtime.Scenes().LoadScene(0);
}

}  // namespace Swarm::App
