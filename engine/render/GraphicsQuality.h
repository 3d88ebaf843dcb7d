// GraphicsQuality: how much the renderer spends on a pixel. High is the full look (four-tap soft
// shadows, value noise worked out per pixel, the display curve in the shader); Medium keeps that look
// with the ground's noise read from a baked texture and one shadow tap; Low also lets the
// framebuffer do the sRGB step, drops the vignette, halves the shadow map's side and takes the
// coarser cuts of the round shapes at twice the size. Auto picks Low on a software renderer and High
// otherwise, then holds the frame time with DynamicResolution. Also the names the command line and
// the settings use. No GL here: the renderer (engine/render/gl/) applies it.
#pragma once

#include <optional>
#include <string_view>

namespace Engine {

enum class GraphicsQuality { Low = 0, Medium = 1, High = 2, Auto = 3 };

// "low", "medium", "high", "auto".
std::string_view NameOf(GraphicsQuality quality);
// The quality of a name as NameOf gives it; nothing for anything else.
std::optional<GraphicsQuality> ParseGraphicsQuality(std::string_view name);
// What Auto starts at on the driver whose GL_RENDERER string is `renderer`: Low on Mesa's software
// rasterisers (llvmpipe, softpipe, swrast), High otherwise.
GraphicsQuality StartingQualityFor(std::string_view renderer);

// The share of the picture's width and height that the 3D scene is drawn at, following the time a
// frame's drawing takes: smoothed, lowered in steps when the frame is over budget and raised when it
// is well under, with a pause after every change so that it never swings back and forth.
class DynamicResolution {
public:
    static constexpr float MinScale = 0.5f, MaxScale = 1.0f, Step = 0.0625f;
    // Drawing should take at most this much of a 60 Hz frame, milliseconds: the rest is the game's.
    static constexpr float DefaultBudgetMs = 8.0f;
    // Under this share of the budget the picture grows again.
    static constexpr float GrowBelow = 0.7f;
    // Frames after a change before the next (the smoothed time catches up in that many).
    static constexpr int SettleFrames = 20;

    explicit DynamicResolution(float budgetMs = DefaultBudgetMs) : _budgetMs(budgetMs) {}

    // The drawing time of the last frame, milliseconds (a non-finite or negative one is ignored).
    void AddFrame(float drawMs);
    float Scale() const { return _scale; }
    float SmoothedMs() const { return _smoothedMs; }
    float BudgetMs() const { return _budgetMs; }
    void Reset() { *this = DynamicResolution(_budgetMs); }

private:
    float _budgetMs;
    float _scale = MaxScale;
    float _smoothedMs = 0;
    bool _primed = false;
    int _wait = 0;
};

}  // namespace Engine
