// A horizontal scroll view in a UiFixture (screen and canvas 1080 x 1920, so a canvas unit is a
// pixel): a viewport of `viewSize` centred on the canvas, masked, with a content rect whose left edge
// starts at the viewport's and which holds `pages` pages of the viewport's width side by side.
#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "tests/engine_ui/UiFixture.h"

namespace UiTest {

template <class View>
struct ScrollFixture : UiFixture {
    explicit ScrollFixture(int pageCount = 3, Engine::Vector2 viewSize = {800, 600}) {
        using namespace Engine;
        viewObject = &Widget("View", {0.5f, 0.5f}, viewSize);
        viewObject->AddComponent<Image>();
        viewObject->AddComponent<RectMask>();
        view = &viewObject->AddComponent<View>();
        contentObject = &GameObject::Create("Content", &viewObject->GetTransform());
        content = &contentObject->AddComponent<RectTransform>();
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({viewSize.x * static_cast<float>(pageCount), 0});
        content->SetAnchoredPosition({0, 0});
        view->SetContent(content);
        for (int i = 0; i < pageCount; ++i) {
            GameObject& page = Widget("Page", {0, 0.5f}, {viewSize.x, viewSize.y},
                                      {viewSize.x * (static_cast<float>(i) + 0.5f), 0}, &contentObject->GetTransform());
            page.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
            page.GetComponent<RectTransform>()->SetAnchoredPosition({viewSize.x * (static_cast<float>(i) + 0.5f), 0});
            page.AddComponent<Image>();
            pages.push_back(&page);
        }
    }

    float ContentX() const { return content->AnchoredPosition().x; }

    // Presses at `from`, moves the finger by `step` canvas units a frame `steps` times, and lets go
    // where it stopped (the release itself does not move).
    void Drag(Engine::Vector2 from, Engine::Vector2 step, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + step * static_cast<float>(i));
        Up(from + step * static_cast<float>(steps));
    }

    Engine::GameObject* viewObject = nullptr;
    Engine::GameObject* contentObject = nullptr;
    View* view = nullptr;
    Engine::RectTransform* content = nullptr;
    std::vector<Engine::GameObject*> pages;
};

}  // namespace UiTest
