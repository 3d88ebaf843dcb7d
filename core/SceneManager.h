// SceneManager: the one place that names the game's scenes and switches between them. Every switch
// replaces the whole active scene at the end of the frame (the engine's scene manager does it);
// process-wide state (run state, saves, services) is untouched. Not the engine's scene list: the
// runners register the scenes under these names. Static; main thread only.
#pragma once

#include <string_view>

namespace Zumbra {

class SceneManager {
public:
    // The loading scene opens the application; it must be build index 0.
    static constexpr std::string_view SCENE_LOADING = "Loading";
    static constexpr std::string_view SCENE_MAIN = "Main";
    static constexpr std::string_view SCENE_SKIN_UNLOCK = "SkinUnlock";
    static constexpr std::string_view SCENE_SKIN_SELECT = "SkinSelect";

    // Each asks for the scene at the end of this frame and returns whether the scene exists (an
    // unknown one is logged by the engine and the current scene stays).
    // Reload: the active scene again, by its build index (the next level, or the same one after a
    // failure: the main scene opens on the level saved by then).
    static bool Reload();
    static bool GoToMain();
    static bool GoToSkinUnlock();
    static bool GoToSkinSelect();
};

}  // namespace Zumbra
