// Sequence: a timeline of tweens and callbacks that plays as one tween.
//
//   Sequence* s = Tweens::NewSequence();
//   s->Append(Tweens::Scale(t, 2.0f, 0.5f))      // 0.0 .. 0.5
//    ->Join(Tweens::Fade(image, 0.0f, 0.5f))     // beside it
//    ->AppendInterval(0.25f)                     // a pause
//    ->AppendCallback([] { ... });               // at 0.75
//
// A nested tween belongs to its sequence from then on: it reads its start value when
// the sequence reaches it, and its delay counts inside the sequence. The sequence is
// built before it starts; a nested tween whose target dies kills the whole sequence
// without completing it. Loops of a sequence restart it (yoyo is not supported).
#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence();
  // Adds at the current end of the timeline.
  Sequence* Append(Tween* tween);
  // Adds at the start of the tween or interval appended or inserted last.
  Sequence* Join(Tween* tween);
  // Adds at `seconds` from the start of the timeline.
  Sequence* Insert(float seconds, Tween* tween);
  Sequence* AppendInterval(float seconds);
  Sequence* AppendCallback(std::function<void()> callback);
  Sequence* InsertCallback(float seconds, std::function<void()> callback);

 protected:
  void Apply(float eased, int loopOffset) override;
  bool Goto(double position) override;
  void Rewind() override;
  void MarkKilled() override;

 private:
  struct Item {
    double at = 0;
    Tween* tween = nullptr;
    std::function<void()> callback;
    bool done = false;
  };
  bool Add(double at, Tween* tween);
  void Extend(double end);
  // Brings every item due at `t` (seconds of the current loop) up to date.
  bool RunTo(double t);
  void RewindItems();

  std::vector<Item> items_;
  double lastAt_ = 0;
  int loop_ = 0;
  bool failed_ = false;
};

}  // namespace engine
