// Image: a rectangle drawn with a sprite (a PNG of the content, by address: "AreaIcons/001" is
// content/AreaIcons/001.png) or, with no sprite, in its solid colour; optionally with rounded
// corners, a vertical two-colour gradient, and filled in part (horizontally, vertically or as a
// clock hand). Headless only the address is kept; the UI pass loads and draws it. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    explicit Image(const Color& c) { color = c; }

    // The sprite's address, or empty for a solid rect. A refused or missing address draws nothing
    // (the window logs it once).
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string_view address) { _sprite = address; }
    bool HasSprite() const { return !_sprite.empty(); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: the hand starts at 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    // 0 to 1; only drawn with Type::Filled.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // Canvas units; 0 for square corners. Limited to half the shorter side when drawn.
    float cornerRadius = 0;
    // Keeps the sprite's width-to-height ratio inside the rect (centred).
    bool preserveAspect = false;

    // A gradient from `gradientBottom` to `gradientTop` multiplied into the colour when on.
    bool useGradient = false;
    Color gradientTop{1, 1, 1, 1};
    Color gradientBottom{1, 1, 1, 1};

private:
    std::string _sprite;
    float _fillAmount = 1;
};

}  // namespace Engine
