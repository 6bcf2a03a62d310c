/*
 * Turns a pose index and an ease into a running tween on the owner. The indexed calls share one
 * path: look up the pose and the owner, build the tween with the shared duration and delay, then
 * let Listen tie its completion to the component's single listener list. The whole-list overloads
 * and the two-argument RotateLocal bypass Listen, so they neither change nor run the listeners.
 */
#include "_InGame/Scripts/Controller/MotusController.h"

#include <utility>

#include "engine/core/Colorable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using namespace engine;

FL_REGISTER(MotusController, Behaviour);
void MotusController::Reflect(FieldBuilder<MotusController>& f) {
  f.Field("owner", &MotusController::owner)
      .Field("targetTrans", &MotusController::targetTrans)
      .Field("targetScale", &MotusController::targetScale)
      .Field("targetRotate", &MotusController::targetRotate)
      .Field("targetFade", &MotusController::targetFade)
      .Field("duration", &MotusController::duration)
      .Field("delay", &MotusController::delay)
      .Field("easing", &MotusController::easing);
}

namespace {

// The image whose alpha Fade animates: the first component of the object with a main
// colour (the UI image).
Colorable* FindImage(const GameObject* go) {
  // Components already destroyed but still listed are skipped, so a tween never starts on a dead
  // image.
  for (const auto& c : go->Components())
    if (c->IsAlive())
      if (auto* image = dynamic_cast<Colorable*>(c.get())) return image;
  return nullptr;
}

}  // namespace

Transform* MotusController::Owner() {
  if (!owner) Log::Error("MotusController on '{}' has no owner to animate", GetGameObject()->Name());
  return owner.Get();
}

template <class T>
const T* MotusController::Target(const std::vector<T>& list, int index, const char* listName) const {
  // The size is cast to int so that a negative index fails the test instead of turning into a huge
  // unsigned number. The pointer returned points into the list itself and holds only while that
  // list is unchanged.
  if (index >= 0 && index < static_cast<int>(list.size())) return &list[index];
  Log::Error("MotusController on '{}': no {}[{}] (the list has {})", GetGameObject()->Name(), listName, index,
             list.size());
  return nullptr;
}

void MotusController::Listen(Tween* tween, bool clear, Action action) {
  // Clearing comes before adding, so a clearing call leaves just its own action. For example, Move
  // with A and then Move with B hold A and B; a Scale with C then leaves C alone, and a Move still
  // running runs C when it completes.
  if (clear) ResetEvents();
  // An empty action is not stored, because calling an empty std::function throws.
  if (action) events.push_back(std::move(action));
  // The tween may outlive this component when the owner is another object.
  tween->OnComplete([self = Ref<MotusController>(this)] {
    if (MotusController* m = self.Get()) m->RunEvents();
  });
}

void MotusController::RunEvents() {
  // The listeners held now; one of them may start another tween that clears the list.
  std::vector<Action> listeners = events;
  for (const Action& listener : listeners) listener();
}

void MotusController::Scale(int index, Ease ease, Action action) {
  // Both lookups run before the test, so a bad index and a missing owner are each reported by the
  // same call. A refused call never reaches Listen and leaves the listeners as they were.
  const Vector3* target = Target(targetScale, index, "targetScale");
  Transform* t = Owner();
  if (!target || !t) return;
  Listen(Tweens::Scale(t, *target, duration)->SetDelay(delay)->SetEase(ease), true, std::move(action));
}

void MotusController::Move(int index, Ease ease, Action action) {
  const Vector3* target = Target(targetTrans, index, "targetTrans");
  Transform* t = Owner();
  if (!target || !t) return;
  Listen(Tweens::LocalMove(t, *target, duration)->SetDelay(delay)->SetEase(ease), false, std::move(action));
}

void MotusController::Fade(int index, Ease ease, Action action) {
  const int* target = Target(targetFade, index, "targetFade");
  Transform* t = Owner();
  if (!target || !t) return;
  Colorable* image = FindImage(t->GetGameObject());
  if (!image) {
    Log::Error("MotusController on '{}': '{}' has no image to fade", GetGameObject()->Name(),
               t->GetGameObject()->Name());
    return;
  }
  Listen(Tweens::Fade(image, static_cast<float>(*target), duration)->SetDelay(delay)->SetEase(ease), true,
         std::move(action));
}

void MotusController::RotateLocal(int index, Ease ease, Action action) {
  const Vector3* target = Target(targetRotate, index, "targetRotate");
  Transform* t = Owner();
  if (!target || !t) return;
  Listen(Tweens::LocalRotate(t, *target, duration)->SetDelay(delay)->SetEase(ease), true, std::move(action));
}

void MotusController::RotateLocal(int index, Ease ease) {
  const Vector3* target = Target(targetRotate, index, "targetRotate");
  Transform* t = Owner();
  if (!target || !t) return;
  Tweens::LocalRotate(t, *target, duration)->SetDelay(delay)->SetEase(ease);
}

void MotusController::Move() {
  Transform* t = Owner();
  if (!t) return;
  // With 3 poses and a duration of 0.5 the moves take 1.5 s in all; an empty list adds no step.
  Sequence* s = Tweens::NewSequence();
  for (const Vector3& p : targetTrans) s->Append(Tweens::LocalMove(t, p, duration)->SetEase(easing));
}

void MotusController::Scale() {
  Transform* t = Owner();
  if (!t) return;
  Sequence* s = Tweens::NewSequence();
  for (const Vector3& v : targetScale) s->Append(Tweens::Scale(t, v, duration)->SetDelay(delay)->SetEase(easing));
}

void MotusController::RotateLocal() {
  Transform* t = Owner();
  if (!t) return;
  Sequence* s = Tweens::NewSequence();
  // These are world angles, unlike the indexed RotateLocal: under a turned parent the same entry
  // gives a different pose.
  for (const Vector3& e : targetRotate) s->Append(Tweens::Rotate(t, e, duration)->SetDelay(delay)->SetEase(easing));
}
