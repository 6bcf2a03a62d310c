/*
 * Turns elapsed time into a value. Advance adds the frame's time, Goto maps the position to a loop
 * and a fraction of it, and the derived class writes the eased result in Apply. Reaching the full
 * duration, by time or through Complete, ends in RunCompletion. Kill and Complete on a nested
 * tween go up to its parent.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"

namespace engine {

namespace {
// Tolerance on time comparisons: frame times are sums of floats.
constexpr double kEps = 1e-6;
}  // namespace

Tween::Tween(float duration) : duration_(duration > 0 ? duration : 0), createdFrame_(Time::FrameCount()) {}

Tween::~Tween() = default;

Tween* Tween::SetDelay(float seconds) {
  delay_ = seconds > 0 ? seconds : 0;
  return this;
}

Tween* Tween::SetEase(Ease ease, float overshoot) {
  ease_ = ease;
  overshoot_ = overshoot;
  return this;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
  // Any negative count becomes -1 and zero becomes one run, so the other methods see either -1 or
  // at least 1.
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
  return this;
}

Tween* Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return this;
}

Tween* Tween::SetTarget(const Object* target) {
  target_ = Ref<Object>(target);
  hasTarget_ = target != nullptr;
  return this;
}

float Tween::FullDuration() const {
  if (loops_ < 0) return -1.0f;
  return delay_ + duration_ * static_cast<float>(loops_);
}

bool Tween::Goto(double position) {
  position_ = position;
  if (!TargetAlive()) return false;
  double t = position - delay_;
  // Still in the delay: the start value stays unread and nothing is written, but the target is
  // alive, so this counts as success.
  if (t < -kEps) return true;
  if (!started_) {
    started_ = true;
    Startup();
  }
  int loop = 0;
  double frac = 1.0;
  if (duration_ <= 0) {
    loop = loops_ < 0 ? 0 : loops_ - 1;
  } else if (loops_ >= 0 && t + kEps >= static_cast<double>(duration_) * loops_) {
    // Pins the end to fraction 1 of the last loop. With two loops of 0.5 s, t = 1.0 would
    // otherwise give loop 2, fraction 0: the start value.
    loop = loops_ - 1;
  } else {
    double n = std::max(0.0, t) / duration_;
    loop = static_cast<int>(std::floor(n));
    frac = n - loop;
  }
  double f = loopType_ == LoopType::Yoyo && (loop % 2) == 1 ? 1.0 - frac : frac;
  Apply(EaseValue(ease_, static_cast<float>(f), overshoot_), loopType_ == LoopType::Incremental ? loop : 0);
  return true;
}

void Tween::Rewind() {
  if (started_) Apply(0.0f, 0);
  position_ = 0;
}

bool Tween::Advance(double dt) {
  double full = FullDuration();
  double next = position_ + dt;
  bool done = full >= 0 && next + kEps >= full;
  if (done) next = full;
  if (!Goto(next)) {
    MarkKilled();
    return false;
  }
  // Goto runs user setters, which may have killed the tween already.
  if (done && !killed_) RunCompletion();
  return true;
}

void Tween::RunCompletion() {
  // Taken out before the tween is marked dead, so a callback that calls Kill or Complete on this
  // tween returns early and cannot run twice.
  std::function<void()> callback = std::move(onComplete_);
  MarkKilled();
  if (callback) callback();
}

void Tween::MarkKilled() {
  if (killed_) return;
  killed_ = true;
  Unregister();
}

void Tween::Complete() {
  if (killed_ || completing_) return;
  if (parent_) {
    parent_->Complete();
    return;
  }
  // Stops a setter called by Goto below from entering Complete again.
  completing_ = true;
  double end = FullDuration();
  if (end < 0) {
    // An endless tween completes at the end of the loop it is in.
    double t = std::max(0.0, position_ - delay_);
    // Makes the loop count finite: at t = 1.2 with loops of 0.5 s, floor(2.4) + 1 gives 3 loops,
    // ending at 1.5 s.
    loops_ = duration_ > 0 ? static_cast<int>(std::floor(t / duration_)) + 1 : 1;
    end = FullDuration();
  }
  if (!Goto(end)) {
    MarkKilled();
    return;
  }
  if (!killed_) RunCompletion();
}

void Tween::Kill(bool complete) {
  // A nested tween is part of its sequence's timeline: killing it kills the sequence.
  if (parent_) {
    parent_->Kill(complete);
    return;
  }
  if (complete)
    Complete();
  else
    MarkKilled();
}

}  // namespace engine
