// TopUIFixture: the title as a level opens it: the level lifecycle first (it opens the saved level
// and flips the extra-units offer at each level's end), then the screens as the main scene builds
// them, with the advert double and the finger of ScreensFixture. Test code only.
#pragma once

#include "ScreensFixture.h"
#include "game/GameInitializer.h"
#include "core/SaveData.h"
#include "ui/MainScreens.h"
#include "ui/TopUI.h"

class TopUIFixture : public ScreensFixture {
protected:
    TopUIFixture() {
        runtime.Scenes().RegisterScene("Main", [this](Engine::Scene&) {
            Engine::GameObject::Create("GameInitializer").AddComponent<Zumbra::Game::GameInitializer>();
            manager = &Zumbra::UI::BuildMainScreens();
        });
    }
    // Opens the main scene on `level` (saved first); the title is up and set up after two frames.
    Zumbra::UI::TopUI& Open(int level) {
        Zumbra::SaveData::SetLevel(level);
        runtime.Scenes().LoadScene("Main");
        runtime.RunFrames(2);
        title = dynamic_cast<Zumbra::UI::TopUI*>(manager->top.Get());
        return *title;
    }
    // The one live component of type T in the scene, or nullptr.
    template <class T>
    T* Find() {
        return runtime.Scenes().FindObjectOfType<T>(false);
    }
    // A finger down and up in the middle of the screen, where the title leaves the course bare.
    void TapMiddle() {
        const Engine::Vector2 at = runtime.App().ScreenSize() * 0.5f;
        runtime.GetInput().SetPointer(true, at);
        runtime.RunFrames(1);
        runtime.GetInput().SetPointer(false, at);
        runtime.RunFrames(1);
    }
    static bool Up(const Engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }
    static bool Up(const Engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

    Zumbra::UI::UiManager* manager = nullptr;
    Zumbra::UI::TopUI* title = nullptr;
};
