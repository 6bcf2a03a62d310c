/*
 * Describes the controller's data to the field system, checks it after loading and answers the
 * lookups an Animator makes while it runs. States are referred to by name in the asset and by
 * index at run time, with -1 for no state. OnLoaded removes transitions that cannot be followed,
 * so an Animator playing a loaded controller can use a transition's target index directly.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

FL_REGISTER(AnimatorController, ScriptableObject);
void AnimatorController::Reflect(FieldBuilder<AnimatorController>& f) {
  f.Field("defaultState", &AnimatorController::defaultState)
      .Field("states", &AnimatorController::states)
      .Field("transitions", &AnimatorController::transitions);
}

void AnimatorState::Reflect(FieldBuilder<AnimatorState>& f) {
  f.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed);
}

void AnimatorTransition::Reflect(FieldBuilder<AnimatorTransition>& f) {
  f.Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("trigger", &AnimatorTransition::trigger)
      .Field("duration", &AnimatorTransition::duration)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorController::OnLoaded() {
  for (const AnimatorState& s : states)
    if (!s.clip.empty() && !AnimationClip::Find(s.clip))
      Log::Error("animator controller '{}': state '{}' names no clip \"{}\"; it holds still", AssetPath(), s.name,
                 s.clip);
  // "Any" is accepted as a source without a state of that name, but a target has to be a real
  // state. An empty trigger is refused because a transition has no other way to start.
  std::erase_if(transitions, [&](const AnimatorTransition& t) {
    bool fromOk = t.from == "Any" || FindState(t.from) >= 0;
    bool ok = fromOk && FindState(t.to) >= 0 && !t.trigger.empty();
    if (!ok)
      Log::Error("animator controller '{}': transition {} -> {} on \"{}\" is dropped (unknown state or no trigger)",
                 AssetPath(), t.from, t.to, t.trigger);
    return !ok;
  });
  // An empty default is accepted silently and DefaultStateIndex falls back to state 0.
  if (!defaultState.empty() && FindState(defaultState) < 0)
    Log::Error("animator controller '{}': no default state '{}'; the first state is used", AssetPath(), defaultState);
}

int AnimatorController::FindState(std::string_view name) const {
  // With duplicate names the first state is the one found.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::DefaultStateIndex() const {
  int i = FindState(defaultState);
  return i >= 0 ? i : (states.empty() ? -1 : 0);
}

const AnimationClip* AnimatorController::ClipOf(int index) const {
  // The range check lets callers pass -1 for no state.
  if (index < 0 || index >= static_cast<int>(states.size())) return nullptr;
  return AnimationClip::Find(states[index].clip);
}

bool AnimatorController::HasTrigger(std::string_view trigger) const {
  // A trigger exists only through the transitions that use it, so one whose transitions were all
  // dropped in OnLoaded is unknown too.
  return std::any_of(transitions.begin(), transitions.end(),
                     [&](const AnimatorTransition& t) { return t.trigger == trigger; });
}

}  // namespace engine
