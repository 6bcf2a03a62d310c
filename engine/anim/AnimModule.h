// The animation module: evaluates every active Animator once a frame, after Update and
// the routines, on the scaled frame clock.
#pragma once

#include <vector>

#include "engine/core/Module.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

class AnimModule : public Module {
 public:
  AnimModule();
  ~AnimModule() override;
  const char* Name() const override { return "anim"; }
  void AfterUpdate(float dt) override;

  static AnimModule* Current() { return current_; }
  void Add(Animator* animator);
  void Remove(Animator* animator);

 private:
  static inline AnimModule* current_ = nullptr;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
