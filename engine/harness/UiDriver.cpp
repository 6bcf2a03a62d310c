/*
 * Plays a user's input by queuing pointer, key and text events and stepping the harness so that
 * each lands in a frame of its own. Objects are looked up by path on every call, and the queries
 * read the scene without stepping. The joystick finger is the one state kept between calls: it
 * stays down until ReleaseJoystick or the next HoldJoystick.
 */
#include "engine/harness/UiDriver.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {
constexpr int kClickFinger = 0;
// Differs from the click finger, so a test can click while the stick is held.
constexpr int kJoystickFinger = 7;

// A press often lands on a child, such as the label of a button, so any ancestor of the hit may be
// the target; a null hit gives false.
bool IsUnder(GameObject* hit, GameObject* target) {
  for (Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
    if (t->GetGameObject() == target) return true;
  return false;
}
}  // namespace

GameObject* UiDriver::HitAt(const std::string& path) const {
  GameObject* go = h_.Find(path);
  auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  UiModule* ui = UiModule::Current();
  return rt && ui ? ui->Raycast(rt->ScreenCenter()) : nullptr;
}

bool UiDriver::Click(const std::string& path) {
  GameObject* go = h_.Find(path);
  auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  if (!rt) {
    Log::Error("Click(\"{}\"): no UI element there", path);
    return false;
  }
  Vector2 at = rt->ScreenCenter();
  // Judged before the press: the click may destroy what it hit (a close button).
  GameObject* hit = HitAt(path);
  const bool onTarget = IsUnder(hit, go);
  const std::string hitPath = hit ? hit->GetTransform()->Path() : std::string("nothing");
  Input::PointerDown(kClickFinger, at);
  h_.Step();
  Input::PointerUp(kClickFinger, at);
  h_.Step();
  // The press has gone through even when something else was on top; only the result reports it.
  if (!onTarget) {
    Log::Error("Click(\"{}\"): {} is on top there", path, hitPath);
    return false;
  }
  return true;
}

bool UiDriver::Type(const std::string& path, const std::string& text) {
  if (!Click(path)) return false;
  Input::TypeText(text);
  h_.Step();
  return true;
}

void UiDriver::PressKey(Key key) {
  Input::PressKey(key);
  h_.Step();
}

bool UiDriver::HoldJoystick(const std::string& path, Vector2 direction) {
  GameObject* go = h_.Find(path);
  auto* stick = go ? go->GetComponent<FloatingJoystick>() : nullptr;
  auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  if (!stick || !rt) {
    Log::Error("HoldJoystick(\"{}\"): no joystick there", path);
    return false;
  }
  if (holding_) ReleaseJoystick();
  Vector2 centre = rt->ScreenCenter();
  Input::PointerDown(kJoystickFinger, centre);
  h_.Step();
  float radius = stick->ScreenRadius();
  // The length is not clamped here: with a radius of 100, (0.5, 0) puts the finger 50 to the right
  // of the centre and (2, 0) puts it 200 away.
  joystickAt_ = centre + direction * radius;
  Input::PointerMove(kJoystickFinger, joystickAt_);
  h_.Step();
  holding_ = true;
  // Even when this is false the finger is still down, so ReleaseJoystick is needed either way.
  return stick->IsHeld();
}

void UiDriver::ReleaseJoystick() {
  if (!holding_) return;
  Input::PointerUp(kJoystickFinger, joystickAt_);
  h_.Step();
  holding_ = false;
}

std::string UiDriver::TextOf(const std::string& path) const {
  GameObject* go = h_.Find(path);
  Text* t = go ? go->GetComponent<Text>() : nullptr;
  if (go && !t) t = go->GetComponentInChildren<Text>(true);
  return t ? t->PlainText() : std::string();
}

bool UiDriver::IsVisible(const std::string& path) const {
  GameObject* go = h_.Find(path);
  auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  if (!rt || !go->ActiveInHierarchy()) return false;
  Canvas* canvas = rt->RootCanvas();
  if (!canvas || !canvas->IsActiveAndEnabled()) return false;
  Placement p = rt->ComputePlacement();
  // The signed area scale of the placement: scales of 2 and 0 give 0, while a quarter turn gives 0
  // * 0 - 1 * -1 = 1. Mirroring makes it negative, hence the absolute value below.
  float det = p.toCanvas[0][0] * p.toCanvas[1][1] - p.toCanvas[0][1] * p.toCanvas[1][0];
  if (std::fabs(det) < 1e-9f) return false;
  if (Graphic* g = go->GetComponent<Graphic>(); g && (!g->IsEnabled() || g->DrawColor().a <= 0.0f)) return false;
  return true;
}

}  // namespace engine
