// Text: a UTF-8 label laid out in its rect: font size in canvas units, 9-way alignment, wrapping
// at the rect's width, optional best fit (shrinks to fit the rect), outline and shadow. Glyphs come
// from DejaVu Sans (Latin, Cyrillic; bold face for FontStyle::Bold) with Droid Sans Fallback for
// Japanese and Chinese and Nanum Gothic for Korean, per code point. Headless it is plain data; the UI pass lays it out
// and draws it. Unlike images, a text does not catch touches unless asked (raycastTarget false), so
// labels never shield the buttons or backgrounds under them. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string_view initial) : Text() { text = initial; }

    std::string text;                             // UTF-8; '\n' breaks a line
    float fontSize = 48;                          // canvas units of one em
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1;                        // times the font's line height
    bool wrap = true;                             // breaks lines at the rect's width (spaces, or any CJK character)
    // When on, the size is the largest from minFontSize to maxFontSize at which the text fits.
    bool bestFit = false;
    float minFontSize = 10, maxFontSize = 120;

    // An outline `outlineWidth` canvas units wide (0 for none; at most about an eighth of an em).
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    // A copy drawn under the text, offset by `shadowOffset` canvas units (zero for none).
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowOffset{0, 0};

    void SetText(std::string_view value) { text = value; }
    const std::string& GetText() const { return text; }
};

}  // namespace Engine
