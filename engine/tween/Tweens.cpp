/*
 * Builds tweens out of lambdas that read and write a transform, a colour or a caller's float, and
 * hands them to the current tween module. The lambdas hold raw pointers, so the target set beside
 * them matters: Tween::Goto tests it before it reads or writes a value. Factories that take an
 * object pass the result through Guard, which kills the tween when the object is null.
 */
#include "engine/tween/Tweens.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/Tweener.h"

namespace engine {

namespace {

// Without a tween module (a bare runtime in a tool) a tween is still made, so that
// chained calls stay valid, but it never runs.
template <class T, class... A>
T* Make(A&&... args) {
  if (TweenModule* m = TweenModule::Current()) return m->Make<T>(std::forward<A>(args)...);
  // Owns these tweens until the program ends, so the returned pointers stay valid. Both statics
  // exist once for each set of template arguments, so the message can appear again for another
  // kind of tween.
  static std::vector<std::unique_ptr<Tween>> inert;
  static bool warned = false;
  if (!warned) Log::Error("tweens need the tween module; this one will not run");
  warned = true;
  auto owned = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = owned.get();
  inert.push_back(std::move(owned));
  return raw;
}

// A tween of a missing object is made dead, so the caller's chained calls stay valid.
Tween* Guard(Tween* tween, const void* target) {
  if (!target) {
    Log::Error("a tween was asked for a missing object; it is not run");
    // Kill only marks the tween here; the module erases it in a later AfterUpdate, so the caller
    // can still chain settings on the returned pointer.
    tween->Kill();
  }
  return tween;
}

Tween* Vector(Transform* t, std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& end,
              float duration) {
  // SetTarget accepts null and leaves the tween without a target; Guard then sees the same null
  // and kills it.
  return Guard(Make<Tweener<Vector3>>(std::move(get), std::move(set), end, duration)->SetTarget(t), t);
}

Tween* ScaleAxis(Transform* t, int axis, float end, float duration) {
  return Guard(Make<Tweener<float>>([t, axis] { return t->LocalScale()[axis]; },
                                    [t, axis](const float& v) {
                                      // Reads the whole scale anew at each step and replaces one
                                      // component. Writing back a stored vector would undo what a
                                      // tween on another axis has set since.
                                      Vector3 s = t->LocalScale();
                                      s[axis] = v;
                                      t->SetLocalScale(s);
                                    },
                                    end, duration)
                   ->SetTarget(t),
               t);
}

// A cross-cast, as Colorable itself need not be an Object. When it yields null the tween has no
// target: the object's death does not stop it, Tweens::Kill cannot find it, and the caller must
// end it before the object goes.
const Object* AsObject(Colorable* target) { return dynamic_cast<const Object*>(target); }

}  // namespace

Tween* Tweens::Move(Transform* t, const Vector3& p, float duration) {
  return Vector(
      t, [t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, p, duration);
}

Tween* Tweens::LocalMove(Transform* t, const Vector3& p, float duration) {
  return Vector(
      t, [t] { return t->LocalPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, p, duration);
}

Tween* Tweens::Scale(Transform* t, const Vector3& s, float duration) {
  return Vector(
      t, [t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, s, duration);
}

// Vector3(s) puts s in all three components, so this tween drives every axis and competes with a
// ScaleX, ScaleY or ScaleZ on the same transform.
Tween* Tweens::Scale(Transform* t, float s, float duration) { return Scale(t, Vector3(s), duration); }
Tween* Tweens::ScaleX(Transform* t, float x, float duration) { return ScaleAxis(t, 0, x, duration); }
Tween* Tweens::ScaleY(Transform* t, float y, float duration) { return ScaleAxis(t, 1, y, duration); }
Tween* Tweens::ScaleZ(Transform* t, float z, float duration) { return ScaleAxis(t, 2, z, duration); }

Tween* Tweens::Rotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
  // The flag is the only difference from LocalRotate: false for world rotation, true for local.
  return Guard(Make<RotationTween>(t, false, euler, mode, duration), t);
}

Tween* Tweens::Rotate(Transform* t, const Quaternion& rotation, float duration) {
  return Guard(Make<RotationTween>(t, false, rotation, duration), t);
}

Tween* Tweens::LocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
  return Guard(Make<RotationTween>(t, true, euler, mode, duration), t);
}

Tween* Tweens::ColorTo(Colorable* target, const Color& color, float duration) {
  // Writes all four channels, alpha included. If a Fade runs on the same target, the tween
  // advanced later in the frame decides the alpha.
  return Guard(Make<Tweener<Color>>([target] { return target->GetColor(); },
                                    [target](const Color& c) { target->SetColor(c); }, color, duration)
                   ->SetTarget(AsObject(target)),
               target);
}

Tween* Tweens::Fade(Colorable* target, float alpha, float duration) {
  return Guard(Make<Tweener<float>>([target] { return target->GetColor().a; },
                                    [target](const float& a) {
                                      // The colour is read again at each step so that changes to
                                      // red, green and blue made during the fade survive.
                                      Color c = target->GetColor();
                                      c.a = a;
                                      target->SetColor(c);
                                    },
                                    alpha, duration)
                   ->SetTarget(AsObject(target)),
               target);
}

Tween* Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  // No target is set here, so whatever the two functions capture must outlive the tween unless the
  // caller adds SetTarget. Neither may be empty: calling an empty std::function throws.
  return Make<Tweener<float>>(
      std::move(getter), [set = std::move(setter)](const float& v) { set(v); }, end, duration);
}

Sequence* Tweens::NewSequence() { return Make<Sequence>(); }

int Tweens::Kill(const Object* target, bool complete) {
  TweenModule* m = TweenModule::Current();
  // Counts top-level tweens only, since KillTarget skips nested ones; zero also means that there
  // is no module.
  return m ? m->KillTarget(target, complete) : 0;
}

void Tweens::KillAll() {
  // No completion callback runs, because the module marks each tween dead directly.
  if (TweenModule* m = TweenModule::Current()) m->KillAll();
}

size_t Tweens::ActiveCount() {
  TweenModule* m = TweenModule::Current();
  return m ? m->ActiveCount() : 0;
}

}  // namespace engine
