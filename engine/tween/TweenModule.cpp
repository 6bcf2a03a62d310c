#include "engine/tween/TweenModule.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

TweenModule* TweenModule::Current() { return Runtime::CurrentModule<TweenModule>(); }

TweenModule::TweenModule() {}

TweenModule::~TweenModule() { tweens_.clear(); }

void TweenModule::AfterUpdate(float dt) {
  const uint64_t frame = Time::FrameCount();
  // Tweens appended while this loop runs sit past `n` and wait for the next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (t->killed_ || t->parent_ || t->createdFrame_ == frame) continue;
    t->Advance(dt);
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->killed_; });
}

int TweenModule::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  std::vector<Ref<Tween>> hits;
  for (auto& t : tweens_)
    if (!t->killed_ && !t->parent_ && t->hasTarget_ && t->target_.Get() == target) hits.emplace_back(t.get());
  // Completions may kill or make tweens; the handles skip what is gone by then.
  for (auto& r : hits)
    if (Tween* t = r.Get()) t->Kill(complete);
  return static_cast<int>(hits.size());
}

void TweenModule::KillAll() {
  for (auto& t : tweens_) t->MarkKilled();
}

size_t TweenModule::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& t) { return !t->killed_; }));
}

}  // namespace engine
