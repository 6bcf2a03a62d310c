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

  // The module of the current runtime, or null.
  static AnimModule* Current();
  void Add(Animator* animator);
  void Remove(Animator* animator);

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
