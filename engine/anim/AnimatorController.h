// AnimatorController: a data asset of states and the triggers that move between them.
//
//   {"type": "AnimatorController", "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run", "speed": 1.2}],
//    "transitions": [{"from": "Any", "to": "Run", "trigger": "Run", "duration": 0.1}]}
//
// A transition from "Any" leaves whatever state runs. States naming a clip the engine
// does not have, and transitions naming a state that does not exist, are reported when
// the asset loads; such a state holds still and such a transition is dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/ScriptableObject.h"

namespace engine {

struct AnimatorState {
  std::string name;
  std::string clip;
  float speed = 1.0f;
  static void Reflect(FieldBuilder<AnimatorState>& f);
};

struct AnimatorTransition {
  std::string from = "Any";
  std::string to;
  std::string trigger;
  float duration = 0.1f;  // seconds of cross-fade
  // Whether a transition from "Any" may restart the state that already runs.
  bool canTransitionToSelf = false;
  static void Reflect(FieldBuilder<AnimatorTransition>& f);
};

class AnimatorController : public ScriptableObject {
  FL_OBJECT(AnimatorController)
 public:
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  void OnLoaded() override;
  // -1 when there is no such state.
  int FindState(std::string_view name) const;
  int DefaultStateIndex() const;
  // The clip of state `index`; null for a state without a known clip.
  const AnimationClip* ClipOf(int index) const;
  bool HasTrigger(std::string_view trigger) const;
};

}  // namespace engine
