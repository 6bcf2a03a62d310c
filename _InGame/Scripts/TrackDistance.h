// How far a thing placed along the track is from the player's racer, as dogs, guide
// arrows and camera-facing labels measure it once a second: only z counts, d = own z
// minus the player's z. Dogs and arrows are on strictly inside (-50, 100); labels keep
// turning on the closed window [-50, 100].
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class TrackDistance {
 public:
  static constexpr float kBehind = -50.0f;
  static constexpr float kAhead = 100.0f;

  static bool InsideOpen(float d) { return kBehind < d && d < kAhead; }
  static bool InsideClosed(float d) { return kBehind <= d && d <= kAhead; }

  // The player's racer's transform from the scene's roster, or null. The first miss in
  // a scene logs one warning, naming `asker`; later misses in that scene stay quiet.
  static engine::Transform* PlayerTransform(engine::Behaviour* asker);

 private:
  // Who warned last; it tests empty once its scene has gone.
  static inline engine::Ref<engine::Behaviour> warnedBy;
};
