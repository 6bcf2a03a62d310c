// The tween module owns every tween of a run and advances them once a frame, after
// Update and the routines. Tweens made during the tween phase (by a completion that
// chains the next tween) first advance in the next frame.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Module.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenModule : public Module {
 public:
  TweenModule();
  ~TweenModule() override;
  const char* Name() const override { return "tween"; }
  void AfterUpdate(float dt) override;

  // Null when the run has no tween module.
  // The module of the current runtime, or null.
  static TweenModule* Current();

  template <class T, class... A>
  T* Make(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    tweens_.push_back(std::move(owned));
    return raw;
  }

  // Kills the top-level tweens whose target is `target`; returns how many.
  int KillTarget(const Object* target, bool complete);
  void KillAll();
  // Live tweens, nested ones included.
  size_t ActiveCount() const;

 private:
  std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace engine
