// The content targets' run of the game: a headless Runtime with every component the content may
// name registered, and a content folder of the process's own for the fuzzed file.
#pragma once

#include "engine/Runtime.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "finale/FinaleComponents.h"
#include "game/MainScene.h"
#include "tests/fuzz/FuzzSupport.h"

namespace SwarmFuzz {

inline Engine::Runtime& ContentRuntime(const char* target) {
    static Engine::Runtime* runtime = [&] {
        QuietLog();
        auto* r = new Engine::Runtime();
        r->App().SetPersistentDataPath(ScratchDir(target) / "data");
        Engine::Resources::SetContentRoot(ScratchDir(target) / "content");
        Zumbra::Game::RegisterGameComponents();
        Zumbra::Game::RegisterFinaleComponents();
        return r;
    }();
    return *runtime;
}

// Builds a template in the scene, runs a frame over it (its components' Awake and Start) and
// takes the scene's objects down again. The built root is not held across the frame: a template
// may destroy itself within it (a particle effect that has played out, say).
inline void BuildAndDestroy(Engine::Runtime& runtime, const Engine::ObjectTemplate& tree) {
    tree.Instantiate();
    runtime.RunFrames(1);
    for (Engine::GameObject* root : runtime.Scenes().ActiveScene().RootObjects()) Engine::Destroy(*root);
    runtime.RunFrames(1);
}

}  // namespace SwarmFuzz
