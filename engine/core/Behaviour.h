// Behaviour: a component with an on/off switch and the per-frame steps. A switched-off
// behaviour skips Update and LateUpdate only: its FixedUpdate, routines, tasks and
// contact callbacks go on. A hidden (inactive) object gets nothing, and its routines stop.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
  FL_OBJECT(Behaviour)
 public:
  ~Behaviour() override;
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsEnabledSelf() const override { return enabled_; }
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }

  // Starts a routine owned by this behaviour; it runs at once up to its first wait.
  // Stopped when this object is hidden or destroyed.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine handle);
  void StopAllCoroutines();
  // Starts an asynchronous task owned by this behaviour; it ends when the behaviour is
  // destroyed (at its next resume), not when the object is hidden.
  Coroutine StartTask(Routine task);

  // Contact callbacks, delivered after each fixed step.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // Visibility from the cameras, for components on an object with a renderer.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  virtual void Start() {}
  // The base versions of the per-frame steps mark themselves unused and leave the
  // runtime's list of that step, so a behaviour that does not override them costs
  // nothing per frame, and the dispatch loop checks nothing after each call.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();

 private:
  friend class Runtime;
  friend class GameObject;
  // `which` is the runtime's list: 0 Update, 1 FixedUpdate, 2 LateUpdate.
  void MarkStepUnused(int which);
  bool enabled_ = true;
  bool started_ = false;
  bool startQueued_ = false;
  uint8_t unused_ = 0;
  int listIndex_[3] = {-1, -1, -1};
};

}  // namespace engine
