#include "engine/anim/AnimModule.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

AnimModule::AnimModule() { current_ = this; }

AnimModule::~AnimModule() {
  if (current_ == this) current_ = nullptr;
}

void AnimModule::Add(Animator* animator) {
  Ref<Animator> r(animator);
  if (std::find(animators_.begin(), animators_.end(), r) == animators_.end()) animators_.push_back(r);
}

void AnimModule::Remove(Animator* animator) { std::erase(animators_, Ref<Animator>(animator)); }

void AnimModule::AfterUpdate(float dt) {
  const size_t n = animators_.size();
  for (size_t i = 0; i < n && i < animators_.size(); ++i)
    if (Animator* a = animators_[i].Get()) a->Evaluate(dt);
  std::erase_if(animators_, [](const Ref<Animator>& r) { return r.IsNull(); });
}

}  // namespace engine
