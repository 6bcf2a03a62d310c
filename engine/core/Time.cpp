/*
 * Answers time queries from the current runtime's TimeState, converting its doubles to float where
 * the interface asks for it.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

static TimeState& T() {
  // Used while no runtime is current, so reads give the defaults. Values set then stay here and do
  // not reach a later runtime.
  static TimeState none;
  Runtime* rt = Runtime::Current();
  return rt ? rt->TimeData() : none;
}

float Time::DeltaTime() {
  const TimeState& t = T();
  // With a 0.02 fixed step and a 0.016 frame, this gives 0.02 inside the step.
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::Elapsed() { return static_cast<float>(ElapsedDouble()); }
double Time::ElapsedDouble() {
  const TimeState& t = T();
  return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::UnscaledElapsed() { return static_cast<float>(T().unscaledTime); }
float Time::FixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }
float Time::FixedTime() { return static_cast<float>(T().fixedTime); }
uint64_t Time::FrameCount() { return T().frameCount; }
float Time::TimeScale() { return static_cast<float>(T().timeScale); }
// Negative scales become 0, so scaled time cannot run backwards.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
int Time::TargetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }

}  // namespace engine
