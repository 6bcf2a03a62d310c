/*
 * Turns a press and drag into a stick vector no longer than 1. A press moves the background to the
 * finger, shows it and passes the same event to OnDrag, which measures the offset from the
 * background's centre in units of its on-screen radius. Release clears the vector, recentres the
 * handle and hides the background.
 */
#include "engine/ui/FloatingJoystick.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

FL_REGISTER(FloatingJoystick, Behaviour);
void FloatingJoystick::Reflect(FieldBuilder<FloatingJoystick>& f) {
  f.Field("handleRange", &FloatingJoystick::handleRange)
      .Field("deadZone", &FloatingJoystick::deadZone)
      .Field("background", &FloatingJoystick::background_)
      .Field("handle", &FloatingJoystick::handle_);
}

// The background shows only while a finger holds the stick.
void FloatingJoystick::OnEnable() {
  if (RectTransform* bg = background_.Get()) bg->GetGameObject()->SetActive(false);
}

void FloatingJoystick::SetParts(RectTransform* background, RectTransform* handle) {
  background_ = background;
  handle_ = handle;
  if (background && !held_) background->GetGameObject()->SetActive(false);
}

void FloatingJoystick::OnDisable() {
  // Disabling in the middle of a drag would otherwise leave the last vector standing.
  input_ = {0, 0};
  held_ = false;
}

float FloatingJoystick::ScreenRadius() const {
  RectTransform* bg = background_.Get();
  if (!bg) return 0;
  Placement p = bg->ComputePlacement();
  // Length of the rectangle's half width once mapped to the screen.
  return glm::length(Vector3(p.toCanvas * Vector4(p.rect.width * 0.5f, 0, 0, 0)));
}

void FloatingJoystick::OnPointerDown(const PointerEventData& e) {
  RectTransform* bg = background_.Get();
  const RectTransform* area = GetComponent<RectTransform>();
  if (!bg || !area) return;
  // Put the background's pivot under the finger, in the area's frame.
  Placement p = area->ComputePlacement();
  Vector4 local = glm::inverse(p.toCanvas) * Vector4(e.position, 0.0f, 1.0f);
  // Anchored positions count from this anchor point, not from the area's origin. In an area
  // spanning -200 to 200 with both anchors at 0, a finger at local x = 10 needs 10 - (-200) = 210.
  Vector2 anchorRef = p.rect.Min() + (bg->anchorMin + (bg->anchorMax - bg->anchorMin) * bg->pivot) *
                                         Vector2(p.rect.width, p.rect.height);
  bg->SetAnchoredPosition(Vector2(local) - anchorRef);
  bg->GetGameObject()->SetActive(true);
  // Must come before OnDrag, which ignores events while the stick is not held.
  held_ = true;
  OnDrag(e);
}

void FloatingJoystick::OnDrag(const PointerEventData& e) {
  RectTransform* bg = background_.Get();
  if (!bg || !held_) return;
  Placement p = bg->ComputePlacement();
  // The press aligned the pivot, but offsets count from the centre, so a press starts at zero only
  // if the two coincide.
  Vector2 centre = Vector2(p.ToCanvas(p.rect.Center()));
  float radius = ScreenRadius();
  if (radius <= 0) return;
  Vector2 v = (e.position - centre) / radius;
  float len = glm::length(v);
  if (len > 1.0f) v /= len;
  // Tests the length from before the clamp. Values past the dead zone are not rescaled: with a
  // zone of 0.2, an offset of 0.3 stays 0.3.
  if (len < deadZone) v = {0, 0};
  input_ = v;
  // Uses the unscaled half width, since anchored positions are in canvas units while the radius
  // above is in pixels.
  if (RectTransform* h = handle_.Get()) h->SetAnchoredPosition(input_ * (p.rect.width * 0.5f) * handleRange);
}

void FloatingJoystick::OnPointerUp(const PointerEventData&) { Release(); }

void FloatingJoystick::Release() {
  input_ = {0, 0};
  held_ = false;
  if (RectTransform* h = handle_.Get()) h->SetAnchoredPosition({0, 0});
  if (RectTransform* bg = background_.Get(); bg && bg->IsAlive()) bg->GetGameObject()->SetActive(false);
}

}  // namespace engine
