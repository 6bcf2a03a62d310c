// The one seeded random generator of a run. Float ranges include both ends; integer
// ranges exclude the upper end. Same seed, same draws, on every machine.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);
  static float Value();  // [0, 1]
  static Vector3 InsideUnitSphere();
  static Vector3 OnUnitSphere();
  static Vector2 InsideUnitCircle();
  static uint32_t NextUInt();
};

}  // namespace engine
