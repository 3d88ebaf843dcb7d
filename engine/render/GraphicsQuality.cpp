// GraphicsQuality: names, the starting pick and the resolution controller.
#include "engine/render/GraphicsQuality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace Engine {

namespace {

constexpr std::array<std::string_view, 4> QualityNames = {"low", "medium", "high", "auto"};

}  // namespace

std::string_view NameOf(GraphicsQuality quality) {
    const auto i = static_cast<std::size_t>(quality);
    return i < QualityNames.size() ? QualityNames[i] : "auto";
}

std::optional<GraphicsQuality> ParseGraphicsQuality(std::string_view name) {
    for (std::size_t i = 0; i < QualityNames.size(); ++i)
        if (QualityNames[i] == name) return static_cast<GraphicsQuality>(i);
    return std::nullopt;
}

GraphicsQuality StartingQualityFor(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(software) != std::string::npos) return GraphicsQuality::Low;
    return GraphicsQuality::High;
}

void DynamicResolution::AddFrame(float drawMs) {
    if (!std::isfinite(drawMs) || drawMs < 0) return;
    // A tenth of each new frame: a single slow frame (a scene load) moves it little.
    _smoothedMs = _primed ? _smoothedMs + (drawMs - _smoothedMs) * 0.1f : drawMs;
    _primed = true;
    if (_wait > 0) {
        --_wait;
        return;
    }
    float next = _scale;
    if (_smoothedMs > _budgetMs) {
        // The pixels cost about the square of the scale: go most of the way to the budget at once.
        const float wanted = _scale * std::sqrt(_budgetMs / _smoothedMs);
        next = std::min(_scale - Step, std::floor(wanted / Step) * Step);
    } else if (_smoothedMs < _budgetMs * GrowBelow) {
        next = _scale + Step;
    }
    next = std::clamp(next, MinScale, MaxScale);
    if (next == _scale) return;
    // The smoothed time was measured at the old size: carry it over to the new one.
    _smoothedMs *= (next * next) / (_scale * _scale);
    _scale = next;
    _wait = SettleFrames;
}

}  // namespace Engine
