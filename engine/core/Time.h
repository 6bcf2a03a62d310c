// Game time. Windowed runs advance it by the real frame time, headless runs by a fixed
// step; the engine reads no wall clock except through the runtime's clock.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;  // scaled game time at the start of this frame
  double unscaledTime = 0;
  double deltaTime = 0;  // scaled
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
  double maximumDeltaTime = 1.0 / 3.0;
  double timeScale = 1;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = -1;
};

class Time {
 public:
  // Inside a fixed step these return the fixed step's values.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float Elapsed();  // game time since start
  static double ElapsedDouble();
  static float UnscaledElapsed();
  static float FixedDeltaTime();
  static float FixedTime();
  static uint64_t FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
