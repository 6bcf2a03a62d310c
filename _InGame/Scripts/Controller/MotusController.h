// Animates one object (its owner) to poses set in the scene: a caller names a pose by
// its index in one of four target lists (local positions, scales, rotations, alphas of
// the owner's image) and gives the ease and, optionally, an action for the end.
//
// One completion event serves every indexed tween of the component and runs all the
// listeners it holds when a tween completes. Scale, Fade and RotateLocal with an action
// clear the listeners first; Move does not, so the actions of earlier calls run again
// at each Move completion until a clearing call. Popups rely on Scale replacing the
// pending action (a close right after an open runs only the close's action).
//
// A new tween never stops one still running on the same owner; they run side by side.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace engine {
class Tween;
}

class MotusController : public engine::Behaviour {
  FL_OBJECT(MotusController)
 public:
  using Action = std::function<void()>;

  // Always empty: nothing sets it.
  MotusController* Instance() const { return _instance.Get(); }

  // Scale to targetScale[index] after `delay`; clears the listeners, then adds `action`.
  void Scale(int index, engine::Ease ease, Action action = nullptr);
  // Local position to targetTrans[index] after `delay`; adds `action` to the listeners.
  void Move(int index, engine::Ease ease, Action action = nullptr);
  // Alpha of the owner's image to targetFade[index] after `delay`; clears, then adds.
  void Fade(int index, engine::Ease ease, Action action = nullptr);
  // Local rotation to targetRotate[index] the short way after `delay`; clears, then adds.
  void RotateLocal(int index, engine::Ease ease, Action action);
  // The same turn with no completion; the listeners stay as they are.
  void RotateLocal(int index, engine::Ease ease);

  // Sequences over a whole list with `easing`, one step after another: local moves
  // without delays, scales and world rotations with `delay` before each step. They run
  // no listeners.
  void Move();
  void Scale();
  void RotateLocal();

  void ResetEvents() { events.clear(); }
  // The object the tweens animate, or null.
  engine::Transform* GetOwner() const { return owner.Get(); }

 private:
  // The owner, or null with an error.
  engine::Transform* Owner();
  // The pose at `index` of `list`, or null with an error naming the list.
  template <class T>
  const T* Target(const std::vector<T>& list, int index, const char* listName) const;
  // Clears the listeners when asked, adds `action`, and runs the listeners when
  // `tween` completes.
  void Listen(engine::Tween* tween, bool clear, Action action);
  void RunEvents();

  std::vector<Action> events;
  engine::Ref<engine::Transform> owner;
  engine::Ref<MotusController> _instance;
  std::vector<engine::Vector3> targetTrans;
  std::vector<engine::Vector3> targetScale;
  std::vector<engine::Vector3> targetRotate;  // Euler angles in degrees
  std::vector<int> targetFade;                // 0 transparent, 1 opaque
  float duration = 0.0f;
  float delay = 0.0f;
  engine::Ease easing = engine::Ease::OutQuad;
};
