// Tween: one animation of a value over time, with a start delay, an easing curve,
// loops and a completion callback. Tweens are made by the factories in Tweens.h and
// owned by the tween module, which advances them after Update every frame.
//
//   Tweens::Scale(panel, Vector3(1.0f), 0.3f)->SetEase(Ease::OutBack)->OnComplete(done);
//
// A tween measures its time from the frame it was made in: it first advances in the
// next tween phase, so its completion runs delay + duration after it was started and
// never inside the call that starts it, even at zero duration. A tween whose target
// was destroyed dies without completing. Keep a tween past the current call as a
// Ref<Tween>: it tests empty once the tween has completed or was killed.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop runs backwards
  Incremental,  // each loop continues from where the last one ended
};

class Tween : public Object {
 public:
  ~Tween() override;

  // Seconds to wait before the tween starts; the start value is read when it starts.
  Tween* SetDelay(float seconds);
  Tween* SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // Number of runs; -1 repeats forever (such a tween never completes by itself).
  Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs once, after the last loop.
  Tween* OnComplete(std::function<void()> callback);
  // The object whose death kills the tween. Transform and colour tweens set it.
  Tween* SetTarget(const Object* target);

  // Stops the tween. With `complete`, it first jumps to its end and runs its completion.
  // A nested tween cannot stop alone: this kills (or completes) its sequence.
  void Kill(bool complete = false);
  // Jumps to the end and runs the completion (a nested tween completes its sequence).
  void Complete();

  // False once it completed or was killed (the Ref<Tween> tests empty then too).
  bool IsActive() const { return !killed_; }
  // Whether the delay is over and the tween has read its start value.
  bool HasStarted() const { return started_; }
  float Delay() const { return delay_; }
  // Length of one loop, without the delay.
  float Duration() const { return duration_; }
  // Delay plus every loop; negative for endless tweens.
  float FullDuration() const;
  // Seconds advanced so far, delay included.
  double Position() const { return position_; }
  const Object* Target() const { return target_.Get(); }
  bool HasTarget() const { return hasTarget_; }
  bool IsNested() const { return parent_ != nullptr; }

 protected:
  explicit Tween(float duration);
  // Reads the start value; called once, when the delay has passed.
  virtual void Startup() {}
  // Sets the value at `eased` (0 start, 1 end, outside for overshooting curves).
  // `loopOffset` counts finished loops of an incremental tween.
  virtual void Apply(float eased, int loopOffset) = 0;
  // Moves to `position` (seconds since the tween began, delay included). Returns false
  // when a target died on the way; the caller then kills the tween.
  virtual bool Goto(double position);
  // Puts the values back to where the tween started, for restarting loops of sequences.
  virtual void Rewind();
  bool TargetAlive() const { return !hasTarget_ || target_.Get() != nullptr; }
  // Marks it dead and unregisters it; nested tweens die with it.
  virtual void MarkKilled();
  void RunCompletion();

 private:
  friend class Sequence;
  friend class TweenModule;
  bool Advance(double dt);

  float delay_ = 0;
  float duration_ = 0;
  Ease ease_ = Ease::OutQuad;
  float overshoot_ = kDefaultOvershoot;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  std::function<void()> onComplete_;
  Ref<Object> target_;
  bool hasTarget_ = false;
  bool started_ = false;
  bool killed_ = false;
  bool completing_ = false;
  double position_ = 0;
  uint64_t createdFrame_ = 0;
  Sequence* parent_ = nullptr;
};

}  // namespace engine
