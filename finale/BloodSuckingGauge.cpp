// BloodSuckingGauge: fill and colour from the tap rate.
#include "finale/BloodSuckingGauge.h"

#include "core/PlayData.h"

namespace Zumbra::UI {

Engine::Color BloodSuckingGauge::Evaluate(float t) const {
    if (fillGradient.empty()) return {1, 1, 1, 1};
    // Past these two returns t lies strictly between the first and last key times, so the loop has
    // a pair to blend.
    if (t <= fillGradient.front().time) return fillGradient.front().color;
    if (t >= fillGradient.back().time) return fillGradient.back().color;  // exactly, not a near blend
    for (std::size_t i = 1; i < fillGradient.size(); ++i) {
        const ColorKey& a = fillGradient[i - 1];
        const ColorKey& b = fillGradient[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        // Here a.time < t <= b.time, so f is above 0 and at most 1: keys at 0.5 and 1 with t =
        // 0.75 give f = 0.5, an even mix.
        const float f = span > 0 ? (t - a.time) / span : 1;
        return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
    }
    return fillGradient.back().color;
}

void BloodSuckingGauge::Update() {
    Engine::Image* image = fillImage.Get();
    if (!image) return;
    // Read once, so fill and colour show the same rate within a frame.
    const float rate = PlayData::Instance().BloodSuckingRate();
    image->SetFillAmount(rate);
    image->color = Evaluate(rate);
}

}  // namespace Zumbra::UI
