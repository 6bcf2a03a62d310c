/*
 * Plays tweens and callbacks placed on one timeline. The building calls give each item a start
 * time and stretch duration_ to cover it; they are refused once playing has begun. Goto then
 * passes a position through the base Tween, Apply turns the eased fraction and loop offset into a
 * time, and RunTo brings the items up to it. An item's done flag keeps it from running again until
 * RewindItems clears it for the next loop.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Slack in seconds for rounding: duration_ is a float, so an end of 0.7 is stored about 1e-8 low
// and would otherwise miss an item due exactly there.
constexpr double kEps = 1e-6;
}

// Linear, so that the eased fraction times duration_ is the plain time on the timeline.
Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

bool Sequence::Add(double at, Tween* tween) {
  const char* problem = nullptr;
  // The null test must stay first, as the later ones read the tween. A refused tween leaves the
  // sequence unchanged.
  if (!tween)
    problem = "a missing tween";
  else if (tween == this)
    problem = "itself";
  else if (!tween->IsActive())
    problem = "a tween that has completed or was killed";
  else if (tween->parent_)
    problem = "a tween that is already in a sequence";
  else if (tween->started_ || tween->position_ > 0)
    problem = "a tween that is already running";
  else if (started_ || position_ > 0)
    problem = "anything once it has started";
  if (problem) {
    Log::Error("Sequence: cannot take {}", problem);
    return false;
  }
  // Must come before FullDuration is used below, since the sequence needs a finite end.
  if (tween->loops_ < 0) {
    Log::Warning("Sequence: an endless tween plays once inside a sequence");
    tween->loops_ = 1;
  }
  tween->parent_ = this;
  items_.push_back({at, tween, {}, false});
  lastAt_ = at;
  Extend(at + tween->FullDuration());
  return true;
}

void Sequence::Extend(double end) {
  if (end > duration_) duration_ = static_cast<float>(end);
}

Sequence* Sequence::Append(Tween* tween) {
  Add(duration_, tween);
  return this;
}

// Starts with the item added last by time: after Append of 2 s and Append of 1 s, a joined 3 s
// tween starts at 2 and the sequence lasts 5 s. Callbacks do not move lastAt_.
Sequence* Sequence::Join(Tween* tween) {
  Add(lastAt_, tween);
  return this;
}

Sequence* Sequence::Insert(float seconds, Tween* tween) {
  Add(std::max(0.0f, seconds), tween);
  return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
  lastAt_ = duration_;
  Extend(duration_ + std::max(0.0f, seconds));
  return this;
}

Sequence* Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(duration_, std::move(callback));
}

Sequence* Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (started_ || position_ > 0) {
    Log::Error("Sequence: cannot take anything once it has started");
    return this;
  }
  double at = std::max(0.0f, seconds);
  items_.push_back({at, nullptr, std::move(callback), false});
  Extend(at);
  return this;
}

void Sequence::Apply(float eased, int loopOffset) {
  // Earlier loops are played out to their end first, so that every callback runs once
  // per loop and every nested tween ends on its end value before the restart.
  while (loop_ < loopOffset) {
    // A callback may kill the sequence during this run, so both the result and IsActive are
    // checked before rewinding.
    if (!RunTo(duration_) || !IsActive()) return;
    RewindItems();
    ++loop_;
  }
  RunTo(static_cast<double>(eased) * duration_);
}

bool Sequence::Goto(double position) {
  // Loops of a sequence always restart; the base class reports the loop index through
  // the offset only for incremental loops, so it is asked for that mode here.
  LoopType saved = loopType_;
  loopType_ = LoopType::Incremental;
  // Apply returns nothing, so RunTo reports a nested tween's failure through this flag.
  failed_ = false;
  bool ok = Tween::Goto(position);
  loopType_ = saved;
  return ok && !failed_;
}

bool Sequence::RunTo(double t) {
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& it = items_[i];
    if (it.done || it.at > t + kEps) continue;
    if (it.callback) {
      // Set before the call, so a callback that moves the sequence again does not run itself
      // twice.
      it.done = true;
      it.callback();
      if (!IsActive()) return true;
      continue;
    }
    Tween* tw = it.tween;
    double local = t - it.at;
    double full = tw->FullDuration();
    bool finished = local + kEps >= full;
    // Stops at the tween's own end: one placed at 2 and lasting 1 s gets 1, not 1.5, when t is
    // 3.5.
    if (finished) local = full;
    if (!tw->Goto(local)) {
      failed_ = true;
      return false;
    }
    if (finished) {
      it.done = true;
      if (tw->onComplete_) tw->onComplete_();
      if (!IsActive()) return true;
    }
  }
  return true;
}

void Sequence::Rewind() {
  RewindItems();
  // Without this, Apply would take the early loops of a new run as already played.
  loop_ = 0;
}

void Sequence::RewindItems() {
  // Goes backwards so that, where two tweens drive the same value, the earlier one is rewound
  // last.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->tween) it->tween->Rewind();
    it->done = false;
  }
}

void Sequence::MarkKilled() {
  // Read before the base call changes the state, so that a repeated kill does not go through the
  // items again.
  bool was = !IsActive();
  Tween::MarkKilled();
  if (was) return;
  for (Item& it : items_)
    if (it.tween) it.tween->MarkKilled();
}

}  // namespace engine
