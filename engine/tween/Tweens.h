// Factories of tweens. Each returns the new tween for chaining its settings in the
// same statement; keep it longer as a Ref<Tween>. Transform and colour tweens take
// their target as the object whose death kills them.
//
//   Tweens::LocalMove(bar, Vector3(0, 200, 0), 0.4f)->SetEase(Ease::InBack)->SetDelay(0.1f);
//   Tweens::Rotate(t, Vector3(0, yaw + 720, 0), 2.0f, RotateMode::FastBeyond360);
#pragma once

#include <functional>

#include "engine/core/Colorable.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class Tweens {
 public:
  static Tween* Move(Transform* t, const Vector3& worldPosition, float duration);
  static Tween* LocalMove(Transform* t, const Vector3& localPosition, float duration);
  static Tween* Scale(Transform* t, const Vector3& scale, float duration);
  static Tween* Scale(Transform* t, float uniformScale, float duration);
  // One axis of the local scale; the other two stay free for other tweens.
  static Tween* ScaleX(Transform* t, float x, float duration);
  static Tween* ScaleY(Transform* t, float y, float duration);
  static Tween* ScaleZ(Transform* t, float z, float duration);
  // World rotation to Euler angles in degrees, or to an orientation (shortest way).
  static Tween* Rotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween* Rotate(Transform* t, const Quaternion& rotation, float duration);
  static Tween* LocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
  // Colour and alpha of a UI image or text, or the main colour of a material.
  static Tween* ColorTo(Colorable* target, const Color& color, float duration);
  static Tween* Fade(Colorable* target, float alpha, float duration);
  // A plain float through a getter and a setter; SetTarget ties it to an object.
  static Tween* To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Sequence* NewSequence();

  // Kills the tweens whose target is `target`; returns how many were killed.
  static int Kill(const Object* target, bool complete = false);
  static void KillAll();
  static size_t ActiveCount();
};

}  // namespace engine
