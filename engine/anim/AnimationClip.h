// AnimationClip: a motion of a model's parts over time. The engine ships procedural
// clips, found by name: "idle", "run", "patrol" (a walk), "fly", "ski", "knock" (a fall
// that holds its end), "dance" and "win". A controller's states name them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPose.h"

namespace engine {

class AnimationClip {
 public:
  using Sampler = std::function<void(float time, AnimationPose& out)>;
  AnimationClip(std::string name, float length, bool loop, Sampler sampler);

  const std::string& Name() const { return name_; }
  // Seconds of one run of the clip.
  float Length() const { return length_; }
  bool Loops() const { return loop_; }
  // The pose at `time` seconds: wrapped for looping clips, held at the end otherwise.
  AnimationPose Sample(float time) const;

  // The engine's clip of that name, or null.
  static const AnimationClip* Find(std::string_view name);
  static std::vector<std::string> Names();

 private:
  std::string name_;
  float length_;
  bool loop_;
  Sampler sampler_;
};

}  // namespace engine
