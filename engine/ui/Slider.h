// Slider: a value between minValue and maxValue (0 to 1 by default), shown by
// stretching the fill rectangle (or, when the fill is an Image of type Filled, by its
// fill amount) and placing the handle; pressing or dragging along it sets the value
// from left to right.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
  FL_OBJECT(Slider)
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;

  float Value() const { return value_; }
  // Clamps (and rounds with wholeNumbers); raises onValueChanged when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  // The fill rectangle and the handle, for sliders built in code.
  void SetParts(RectTransform* fill, RectTransform* handle);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 protected:
  void Start() override;

 private:
  void Set(float v, bool notify);
  void SetFromPointer(Vector2 screen);
  void UpdateVisuals();
  float value_ = 0.0f;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine
