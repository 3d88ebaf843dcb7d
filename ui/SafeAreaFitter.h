// SafeAreaFitter: keeps a UI rect inside the screen's safe area (Application::SafeArea): once a
// frame, when the safe area differs from the one last fitted, the content's anchors become the safe
// area in fractions of the screen. The first frame fits; a rotation or resize fits again. With no
// content, or a screen of no size (a minimised window), it waits. Owned by its game object. Main
// thread only.
#pragma once

#include <utility>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetRef.h"

struct SafeAreaFitterSettings {
    Engine::WidgetRef<Engine::RectTransform> safeAreaContent;  // may be left empty
};

class SafeAreaFitter : public Engine::Component, public SafeAreaFitterSettings {
public:
    SafeAreaFitter() = default;
    explicit SafeAreaFitter(SafeAreaFitterSettings settings) : SafeAreaFitterSettings(std::move(settings)) {}
    // A clone fits again on its first frame.
    SafeAreaFitter(const SafeAreaFitter& other) : Component(other), SafeAreaFitterSettings(other) {}
    // The safe area last fitted, pixels; all zero until the first fit.
    const Engine::Rect& LastSafeArea() const { return _lastSafeArea; }

protected:
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override { safeAreaContent.Remap(map); }

private:
    Engine::Rect _lastSafeArea;
};
