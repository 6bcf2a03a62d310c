/*
 * Keeps a list of registered Animators, each at most once, and evaluates them in AfterUpdate, then
 * drops references that have gone null.
 */
#include "engine/anim/AnimModule.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

namespace engine {

AnimModule* AnimModule::Current() { return Runtime::CurrentModule<AnimModule>(); }

AnimModule::AnimModule() {}

AnimModule::~AnimModule() {}

void AnimModule::Add(Animator* animator) {
  Ref<Animator> r(animator);
  if (std::find(animators_.begin(), animators_.end(), r) == animators_.end()) animators_.push_back(r);
}

void AnimModule::Remove(Animator* animator) { std::erase(animators_, Ref<Animator>(animator)); }

void AnimModule::AfterUpdate(float dt) {
  // Fixing the count first makes an Animator added during the pass wait until the next call; the
  // second bound covers a list that shrinks.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n && i < animators_.size(); ++i)
    if (Animator* a = animators_[i].Get()) a->Evaluate(dt);
  std::erase_if(animators_, [](const Ref<Animator>& r) { return r.IsNull(); });
}

}  // namespace engine
