// Canvas: the root of a UI tree, laid out in a 1080 x 1920 portrait reference rect and fitted into
// the screen (Application::ScreenSize, pixels) by letterboxing: one uniform scale, centred, bars
// outside. Screen-space overlay: drawn over the world in sort order, then hierarchy order.
// Owns nothing but its settings; registers itself with the UiRegistry while enabled. The canvas
// places its own Transform (the reference rect's centre, canvas units, unit scale), so world
// positions of widgets under a root canvas are canvas units. A Canvas under another canvas is a
// plain part of the outer tree. Main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

// How canvas units map to the screen: screen = offset + canvas * scale.
struct Letterbox {
    float scale = 1;
    Vector2 offset{0, 0};  // pixels from the screen's bottom-left corner to the canvas area's
    Vector2 ToScreen(const Vector2& canvas) const { return offset + canvas * scale; }
    Vector2 ToCanvas(const Vector2& screen) const { return (screen - offset) / scale; }
    Rect ToScreen(const Rect& r) const { return {offset.x + r.x * scale, offset.y + r.y * scale, r.width * scale, r.height * scale}; }
};

class Canvas final : public Component {
public:
    // The canvas on `object`, as GetComponent<Canvas> finds it, by its exact type: the layout asks
    // this of every ancestor of a widget it places, and a type test is cheaper than a cast.
    static const Canvas* On(const GameObject& object);

    static constexpr float ReferenceWidth = 1080, ReferenceHeight = 1920;
    static Vector2 ReferenceResolution() { return {ReferenceWidth, ReferenceHeight}; }

    // The letterbox of the reference rect in a screen of `screenPixels` (a degenerate screen gives
    // scale 1 at offset 0).
    static Letterbox Fit(const Vector2& screenPixels);
    // The letterbox in the current screen.
    static Letterbox CurrentLetterbox();

    // Higher sort orders draw later, on top, and are hit first.
    int sortOrder = 0;
    // A backdrop: drawn behind the world (where no solid part of the 3D scene is, over the sky)
    // rather than over it, so models stand in front of it; still hit in sort order.
    bool behindWorld = false;

    // The reference rect, canvas units: (0, 0, 1080, 1920).
    Rect CanvasRect() const { return {0, 0, ReferenceWidth, ReferenceHeight}; }
    Vector2 ScreenToCanvas(const Vector2& screenPixels) const { return CurrentLetterbox().ToCanvas(screenPixels); }
    Vector2 CanvasToScreen(const Vector2& canvasUnits) const { return CurrentLetterbox().ToScreen(canvasUnits); }
    // False for a canvas nested under another canvas (it is drawn and hit as part of that one).
    bool IsRootCanvas() const;

    // Order among canvases of equal sort order: the order they were enabled in.
    unsigned long long EnableSequence() const { return _enableSequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiRegistry;
    unsigned long long _enableSequence = 0;
};

}  // namespace Engine
