// Scalar helpers with the semantics game code expects (degrees, clamped lerps, damping).
#pragma once

namespace engine {

// Stateless scalar maths for game code, all static. The one-line helpers are defined here and
// build on `Clamp`; the longer ones are in the source file. `SmoothDamp` alone carries something
// between calls, in the velocity the caller owns and passes back.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // Far too small to serve as a rounding tolerance; use `Approximately` for that.
  static constexpr float Epsilon = 1.17549435e-38f;

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Also works with a falling range: from 10 to 0, the value 2.5 gives 0.75. Equal ends give 0
  // instead of dividing by zero.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  static float MoveTowards(float current, float target, float maxDelta);
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = 1e30f);
  // Wraps an angle in degrees to (-180, 180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static bool Approximately(float a, float b);
  // Zero counts as positive.
  static int Sign(float v) { return v >= 0.0f ? 1 : -1; }
};

}  // namespace engine
