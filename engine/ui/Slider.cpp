/*
 * Keeps one value and shows it by moving the x anchors of the fill and handle. Pointer input, code
 * and Start all go through Set, which limits the value, redraws and then may notify.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace engine {

FL_REGISTER(Slider, Selectable);
void Slider::Reflect(FieldBuilder<Slider>& f) {
  f.Field("value", &Slider::value_)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_)
      .Field("onValueChanged", &Slider::onValueChanged);
}

// Brings the loaded value into range and draws it without raising the event.
void Slider::Start() { Set(value_, false); }

float Slider::NormalizedValue() const {
  // An empty or reversed range gives 0, which also avoids dividing by zero.
  return maxValue > minValue ? Mathf::Clamp01((value_ - minValue) / (maxValue - minValue)) : 0.0f;
}

void Slider::Set(float v, bool notify) {
  // Sorted so that the clamp gets its bounds in order even when minValue is above maxValue.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  // The value is stored and drawn before listeners run, so they see the new state. Drawing doesn't
  // depend on a change, since Start relies on it for an unchanged value.
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetParts(RectTransform* fill, RectTransform* handle) {
  fillRect_ = fill;
  handleRect_ = handle;
  UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    // A filled image shows the value by its fill amount over the whole rectangle, so a
    // bar drawn from one sprite keeps its rounded ends; any other fill is stretched.
    Image* image = fill->GetComponent<Image>();
    if (image && image->type == ImageType::Filled) {
      fill->anchorMin.x = 0.0f;
      fill->anchorMax.x = 1.0f;
      image->fillAmount = n;
    } else {
      // Only x is touched. The fill spans from the parent's left edge to n of its width, plus its
      // own sizeDelta.
      fill->anchorMin.x = 0.0f;
      fill->anchorMax.x = n;
    }
  }
  if (RectTransform* handle = handleRect_.Get()) handle->anchorMin.x = handle->anchorMax.x = n;
}

void Slider::SetFromPointer(Vector2 screen) {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Placement p = rt->ComputePlacement();
  // Brings the pointer into the slider's own frame, where position and scale no longer matter and
  // left to right follows its rotation.
  Vector4 local = glm::inverse(p.toCanvas) * Vector4(screen, 0.0f, 1.0f);
  if (p.rect.width <= 0) return;
  // For a rectangle from x -100 with width 200, local x 50 gives 150 / 200 = 0.75. In a range of 0
  // to 10 that is 7.5, or 8 with wholeNumbers.
  float n = Mathf::Clamp01((local.x - p.rect.x) / p.rect.width);
  SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  // The base records the press for tinting; the value then jumps to the pointer without waiting
  // for a drag.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
