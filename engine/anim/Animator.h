// Animator: plays the states of its controller on the model below it. Triggers set by
// SetTrigger stay set until a transition takes them (or ResetTrigger clears them); the
// animation module then cross-fades to the new state and poses the model's parts (see
// AnimationPose.h) once a frame, after Update and the routines. Parts are found by name
// among the Animator's descendants when it first runs or gets a new controller.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"

namespace engine {

class Animator : public Behaviour {
  FL_OBJECT(Animator)
 public:
  Ref<AnimatorController> controller;
  float speed = 1.0f;  // multiplies every state's speed

  // Binds a controller (null unbinds): the model goes back to its rest pose and the
  // default state starts at the next evaluation.
  void SetController(AnimatorController* c);
  AnimatorController* GetController() const { return controller.Get(); }
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;
  // Jumps to a state at once, without a cross-fade.
  void Play(std::string_view state);

  // Empty before the first evaluation.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
  // Seconds spent in the current state (scaled by the speeds).
  float StateTime() const { return time_; }
  bool IsInTransition() const { return fadeLength_ > 0 && fadeTime_ < fadeLength_; }
  // How many parts of the model were found.
  int BoundPartCount() const;

  // Takes a transition if a trigger asks for one, advances and poses the model.
  void Evaluate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Part {
    Ref<Transform> transform;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
  };
  void Bind();
  void RestorePose();
  void Enter(int state, float fade);
  void ApplyPose(const AnimationPose& pose);

  std::unordered_set<std::string> triggers_;
  std::vector<Part> parts_;  // indexed by BodyPart
  Ref<AnimatorController> bound_;
  bool bindDone_ = false;
  int state_ = -1;
  float time_ = 0;
  int fromState_ = -1;
  float fromTime_ = 0;
  float fadeTime_ = 0;
  float fadeLength_ = 0;
  bool warnedNoController_ = false;
};

}  // namespace engine
