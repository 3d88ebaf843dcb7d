// SafeAreaFitter: the content's anchors from the safe area.
#include "ui/SafeAreaFitter.h"

#include "engine/platform/Application.h"

void SafeAreaFitter::Update() {
    Engine::RectTransform* content = safeAreaContent.Get();
    if (!content) return;
    const Engine::Application& app = Engine::Application::Current();
    const Engine::Vector2 screen = app.ScreenSize();
    if (!(screen.x > 0) || !(screen.y > 0)) return;  // minimised: nothing to divide by, fit later
    const Engine::Rect area = app.SafeArea();
    if (area == _lastSafeArea) return;
    content->SetAnchors(area.Min() / screen, area.Max() / screen);
    _lastSafeArea = area;
}
