// A run with a screen size, a root canvas and a finger that presses in canvas units.
#pragma once

#include <string>

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace UiTest {

struct UiFixture {
    explicit UiFixture(Engine::Vector2 screen = {1080, 1920}) {
        runtime.App().SetScreenSize(screen);
        canvasObject = &Engine::GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<Engine::Canvas>();
    }

    // A child with a RectTransform anchored at one point of its parent.
    Engine::GameObject& Widget(const std::string& name, Engine::Vector2 anchor, Engine::Vector2 size,
                               Engine::Vector2 position = {0, 0}, Engine::Transform* parent = nullptr) {
        auto& o = Engine::GameObject::Create(name, parent ? parent : &canvasObject->GetTransform());
        o.AddComponent<Engine::RectTransform>().SetPoint(anchor, size, position);
        return o;
    }

    // The finger, at a point in canvas units of the letterbox of the current screen.
    void Down(Engine::Vector2 canvasPoint) { Finger(true, canvasPoint); }
    void MoveTo(Engine::Vector2 canvasPoint) { Finger(true, canvasPoint); }
    void Up(Engine::Vector2 canvasPoint) { Finger(false, canvasPoint); }
    void Tap(Engine::Vector2 canvasPoint) {
        Down(canvasPoint);
        Up(canvasPoint);
    }
    void Finger(bool held, Engine::Vector2 canvasPoint) {
        runtime.GetInput().SetPointer(held, Engine::Canvas::CurrentLetterbox().ToScreen(canvasPoint));
        runtime.RunFrames(1);
    }

    Engine::Runtime runtime;
    Engine::GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
};

}  // namespace UiTest
