// Slider: value, range, and the fill and handle rects that show it.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace Engine {

// Turns a value in a range into anchors for the fill and handle rects, and pointer positions back
// into a value. Presses and drags run through MoveTo into Apply, which limits the value, updates
// the rects and then publishes. A copy takes over range, value and references but gets a value
// stream of its own.
Slider::Slider(const Slider& other)
    : Selectable(other),
      wholeNumbers(other.wholeNumbers),
      _minValue(other._minValue),
      _maxValue(other._maxValue),
      _value(other._value),
      _fillRect(other._fillRect),
      _handleRect(other._handleRect) {}

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    _minValue = std::min(minValue, maxValue);
    _maxValue = std::max(minValue, maxValue);
    Apply(_value, true);
    // Needed even when Apply finds the value unchanged: a value of 5 sits at 0.5 in the range 0 to
    // 10 but at 0.25 in 0 to 20.
    UpdateVisuals();
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

float Slider::NormalizedValue() const {
    const float span = _maxValue - _minValue;
    return span > 0 ? (_value - _minValue) / span : 0.0f;
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::Apply(float value, bool notify) {
    // NaN would pass through the clamp and never compare equal to the stored value.
    if (std::isnan(value)) return;
    float v = std::clamp(value, _minValue, _maxValue);
    // Rounding can leave the range, hence the second clamp: with a maximum of 2.6, the value 2.6
    // rounds to 3 and comes back to 2.6.
    if (wholeNumbers) v = std::clamp(std::round(v), _minValue, _maxValue);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    // Published last, so a subscriber that reads the slider finds the new value and rects.
    if (notify) _onValueChanged.OnNext(_value);
}

void Slider::UpdateVisuals() const {
    const float t = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) fill->SetAnchors({0, 0}, {t, 1});
    if (RectTransform* handle = _handleRect.Get()) handle->SetAnchors({t, 0}, {t, 1});
}

// The track is the rect the fill is laid out in (the fill's parent), else the slider's own rect.
void Slider::MoveTo(const PointerEventData& e) {
    if (!IsInteractable()) return;
    const RectTransform* track = nullptr;
    if (const RectTransform* fill = _fillRect.Get()) track = fill->ParentRect();
    if (!track) track = GetGameObject().GetComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->WorldRect();
    if (r.width <= 0) return;
    // On a track 200 wide that starts at x 100, a pointer at 150 gives 0.25, which is 2.5 in a
    // range of 0 to 10.
    SetNormalizedValue(std::clamp((e.CanvasPosition().x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    SetPressed(true);
    MoveTo(e);
}

void Slider::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Slider::OnDrag(const PointerEventData& e) { MoveTo(e); }

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    _fillRect.Remap(map);
    _handleRect.Remap(map);
}

}  // namespace Engine
