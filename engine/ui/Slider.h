// Slider: a value from minValue to maxValue shown by a fill rect (stretched from the left edge to
// the value) and a handle rect (placed at the value), both children laid out in the slider's rect,
// moved by the finger when interactable. Not a graphic; its fill and handle carry the look.
// Owned by its game object; its value stream ends with it. Main thread only.
#pragma once

#include "engine/rx/Subject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetRef.h"

namespace Engine {

class Slider : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    Slider() = default;
    Slider(const Slider& other);

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // A range given upside down is put right way up; the value is clamped into the new range.
    void SetRange(float minValue, float maxValue);
    float Value() const { return _value; }
    // Clamped to the range; publishes on OnValueChanged when the value changes.
    void SetValue(float value);
    // Sets the value without publishing.
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(_minValue + (_maxValue - _minValue) * t); }
    // Values snap to whole numbers when on.
    bool wholeNumbers = false;

    // The rect stretched from the left to the value (its anchors are set), and the rect placed at
    // the value (its anchors are set to the value's point). Either may be left empty.
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);
    RectTransform* FillRect() const { return _fillRect.Get(); }
    RectTransform* HandleRect() const { return _handleRect.Get(); }

    Rx::Observable<float> OnValueChangedAsObservable() const { return _onValueChanged.AsObservable(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool BeginsOnPress() const override { return true; }

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    void Apply(float value, bool notify);
    void UpdateVisuals() const;
    void MoveTo(const PointerEventData& e);

    float _minValue = 0, _maxValue = 1, _value = 0;
    WidgetRef<RectTransform> _fillRect, _handleRect;
    Rx::Subject<float> _onValueChanged;
};

}  // namespace Engine
