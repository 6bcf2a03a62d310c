/*
 * Runs a state machine over a controller's states and turns the result into local transforms of
 * the model's parts. Evaluate does the frame's work in a fixed order: bind if the controller
 * changed, enter the default state, take at most one transition, advance the clocks, sample, blend
 * and apply. Bind records each part's rest transform, and ApplyPose offsets from that record
 * rather than from the last frame, so poses do not accumulate. SetTrigger only stores a name; the
 * state changes when Evaluate later finds a transition that uses it.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

FL_REGISTER(Animator, Behaviour);
void Animator::Reflect(FieldBuilder<Animator>& f) {
  f.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

namespace {

// Depth first below `t` (not `t` itself), inactive children included.
Transform* FindBelow(Transform* t, std::string_view name) {
  for (Transform* c : t->Children()) {
    // A child is tested before its own descendants, and the first match wins, so a second part of
    // the same name further on is ignored.
    if (c->GetGameObject()->Name() == name) return c;
    if (Transform* deeper = FindBelow(c, name)) return deeper;
  }
  return nullptr;
}

// CurrentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;

}  // namespace

void Animator::OnEnable() {
  if (AnimModule* m = AnimModule::Current()) m->Add(this);
}

void Animator::OnDisable() {
  if (AnimModule* m = AnimModule::Current()) m->Remove(this);
}

void Animator::SetController(AnimatorController* c) {
  RestorePose();
  controller = c;
  // The binding is redone at the next Evaluate or Play, even if the same controller is set again.
  bindDone_ = false;
  state_ = -1;
  fromState_ = -1;
  fadeLength_ = 0;
  triggers_.clear();
  warnedNoController_ = false;
}

void Animator::SetTrigger(std::string_view trigger) {
  AnimatorController* c = controller.Get();
  if (!c) {
    // Warns once until SetController resets the flag, since a script may set triggers every frame.
    if (!warnedNoController_)
      Log::Warning("Animator on '{}' has no controller; trigger \"{}\" is ignored", GetGameObject()->Name(), trigger);
    warnedNoController_ = true;
    return;
  }
  if (!c->HasTrigger(trigger)) {
    Log::Warning("Animator on '{}': controller '{}' has no trigger \"{}\"", GetGameObject()->Name(), c->AssetPath(),
                 trigger);
    return;
  }
  triggers_.emplace(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) { triggers_.erase(std::string(trigger)); }

bool Animator::IsTriggerSet(std::string_view trigger) const { return triggers_.count(std::string(trigger)) > 0; }

void Animator::Play(std::string_view state) {
  AnimatorController* c = controller.Get();
  int index = c ? c->FindState(state) : -1;
  if (index < 0) {
    Log::Warning("Animator on '{}': no state \"{}\" to play", GetGameObject()->Name(), state);
    return;
  }
  // Bind must come before Enter: it resets the current state to -1 and would undo the jump.
  if (!bindDone_ || bound_.Get() != c) Bind();
  Enter(index, 0.0f);
}

const std::string& Animator::CurrentStateName() const {
  AnimatorController* c = controller.Get();
  if (!c || state_ < 0 || state_ >= static_cast<int>(c->states.size())) return kNoState;
  return c->states[state_].name;
}

int Animator::BoundPartCount() const {
  int n = 0;
  for (const Part& p : parts_) n += p.transform ? 1 : 0;
  return n;
}

void Animator::Bind() {
  // Parts that are already posed go back to rest first; otherwise the animated transforms would be
  // recorded as the new rest pose.
  RestorePose();
  parts_.assign(kBodyPartCount, Part{});
  for (int i = 0; i < kBodyPartCount; ++i)
    if (Transform* t = FindBelow(GetTransform(), kBodyPartNames[i]))
      parts_[i] = Part{t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
  bound_ = controller;
  bindDone_ = true;
  state_ = -1;
}

void Animator::RestorePose() {
  for (const Part& p : parts_)
    if (Transform* t = p.transform.Get()) {
      t->SetLocalPosition(p.position);
      t->SetLocalRotation(p.rotation);
      t->SetLocalScale(p.scale);
    }
}

void Animator::Enter(int state, float fade) {
  // Without a running state there is nothing to fade from, so the switch is immediate. A fade
  // begun during another takes the current state as its source and drops the older source.
  if (fade > 0 && state_ >= 0) {
    fromState_ = state_;
    fromTime_ = time_;
    fadeTime_ = 0;
    fadeLength_ = fade;
  } else {
    fromState_ = -1;
    fadeLength_ = 0;
  }
  state_ = state;
  time_ = 0;
}

void Animator::Evaluate(float dt) {
  AnimatorController* c = controller.Get();
  if (!c) return;
  if (!bindDone_ || bound_.Get() != c) Bind();
  if (state_ < 0) {
    Enter(c->DefaultStateIndex(), 0.0f);
    // Still -1 when the controller has no states.
    if (state_ < 0) return;
  }
  // One transition a frame, the first in the controller's order that a set trigger allows.
  for (const AnimatorTransition& tr : c->transitions) {
    if (!triggers_.count(tr.trigger)) continue;
    bool any = tr.from == "Any";
    if (!any && tr.from != c->states[state_].name) continue;
    int to = c->FindState(tr.to);
    // Skipping here leaves the trigger set, so it can still fire once another state runs. A
    // transition that names its own state explicitly is not held back.
    if (to == state_ && any && !tr.canTransitionToSelf) continue;
    triggers_.erase(tr.trigger);
    Enter(to, tr.duration);
    break;
  }
  time_ += dt * speed * c->states[state_].speed;
  const AnimationClip* clip = c->ClipOf(state_);
  AnimationPose pose = clip ? clip->Sample(time_) : AnimationPose{};
  if (fadeLength_ > 0 && fromState_ >= 0) {
    // The fade runs on plain dt while both clip clocks are scaled by the speeds: with a duration
    // of 0.1 and steps of 0.02, the first frame shows the new state at weight 0.2, whatever the
    // speeds are.
    fadeTime_ += dt;
    fromTime_ += dt * speed * c->states[fromState_].speed;
    if (fadeTime_ >= fadeLength_) {
      fadeLength_ = 0;
      fromState_ = -1;
    } else {
      const AnimationClip* from = c->ClipOf(fromState_);
      pose = AnimationPose::Blend(from ? from->Sample(fromTime_) : AnimationPose{}, pose, fadeTime_ / fadeLength_);
    }
  }
  ApplyPose(pose);
}

void Animator::ApplyPose(const AnimationPose& pose) {
  for (int i = 0; i < static_cast<int>(parts_.size()); ++i) {
    Transform* t = parts_[i].transform.Get();
    if (!t) continue;
    const PartPose& p = pose.parts[i];
    t->SetLocalPosition(parts_[i].position + p.move);
    // The offset is multiplied on the right, so it turns the part about its own axes as they stand
    // at rest.
    t->SetLocalRotation(parts_[i].rotation * quat::Euler(p.turn));
    t->SetLocalScale(parts_[i].scale * p.scale);
  }
}

}  // namespace engine
