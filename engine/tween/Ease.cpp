/*
 * Turns a fraction of a tween's time into an eased fraction of its way, keeping no state between
 * calls. EaseValue settles the two ends first, then picks the curve. The power, exponential,
 * circular and elastic families are defined by their "in" curve alone: "out" is that curve turned
 * round, 1 - in(1 - t), and InOut joins two half-size copies. Bounce starts from its "out" curve
 * instead.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas that meet at 1. Since n is d squared, the first reaches 1 at t = 1/d; the others
// dip to 0.75, 0.9375 and 0.984375 at their centres. At t = 2/d the second gives 0.25 + 0.75 = 1,
// where the third takes over.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Runs an "in" curve forwards for the first half and mirrored for the second.
template <class In>
float InOut(float t, In in) {
  // With a squared curve, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  // The halves join at 0.5 because in(1) is 1.
  return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

}  // namespace

float EaseValue(Ease ease, float t, float s) {
  // The ends need their own answers: expoIn(0) is 2^-10, about 0.001, not 0.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  auto pow = [](float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
  };
  auto expoIn = [](float x) { return std::pow(2.0f, 10.0f * (x - 1.0f)); };
  auto circIn = [](float x) { return 1.0f - std::sqrt(1.0f - x * x); };
  auto elasticIn = [](float x) {
    constexpr float p = 0.3f;
    // The shift by p / 4 puts the sine at -1 when x is 1, so the curve lands on 1.
    return -std::pow(2.0f, 10.0f * (x - 1.0f)) * std::sin((x - 1.0f - p / 4.0f) * (2.0f * kPi) / p);
  };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - pow(1.0f - t, 2);
    case Ease::InOutQuad:
      return InOut(t, [&](float x) { return pow(x, 2); });
    case Ease::InCubic:
      return pow(t, 3);
    case Ease::OutCubic:
      return 1.0f - pow(1.0f - t, 3);
    case Ease::InOutCubic:
      return InOut(t, [&](float x) { return pow(x, 3); });
    case Ease::InQuart:
      return pow(t, 4);
    case Ease::OutQuart:
      return 1.0f - pow(1.0f - t, 4);
    case Ease::InOutQuart:
      return InOut(t, [&](float x) { return pow(x, 4); });
    case Ease::InQuint:
      return pow(t, 5);
    case Ease::OutQuint:
      return 1.0f - pow(1.0f - t, 5);
    case Ease::InOutQuint:
      return InOut(t, [&](float x) { return pow(x, 5); });
    case Ease::InExpo:
      return expoIn(t);
    case Ease::OutExpo:
      return 1.0f - expoIn(1.0f - t);
    case Ease::InOutExpo:
      return InOut(t, expoIn);
    case Ease::InCirc:
      return circIn(t);
    case Ease::OutCirc:
      return 1.0f - circIn(1.0f - t);
    case Ease::InOutCirc:
      return InOut(t, circIn);
    case Ease::InElastic:
      return elasticIn(t);
    case Ease::OutElastic:
      return 1.0f - elasticIn(1.0f - t);
    case Ease::InOutElastic:
      return InOut(t, elasticIn);
    // The back curves are written out in their usual closed forms so that the values
    // at 0, 0.5 and 1 are exact: in-out-back widens the overshoot by 1.525.
    case Ease::InBack:
      // With s = 1.70158, t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      float k = s * 1.525f;
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
      u -= 2.0f;
      return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  // Reached only by a value that is no enumerator; it counts as linear.
  return t;
}

}  // namespace engine
