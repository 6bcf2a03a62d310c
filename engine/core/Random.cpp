/*
 * Draws every random value from one shared generator and shapes it into ranges, directions and
 * points. Each draw advances the same state, so adding or removing one shifts all the results
 * after it.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
// PCG32: small, fast and the same sequence everywhere.
struct Pcg32 {
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t inc = 0xda3e39cb94b95bdbULL;
  void Seed(uint64_t seed) {
    state = 0;
    // The increment must be odd for the generator to reach its full period.
    inc = (seed << 1u) | 1u;
    Next();
    state += seed ^ 0x9E3779B97F4A7C15ULL;
    Next();
  }
  uint32_t Next() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
  }
};
Pcg32 gRng;
}  // namespace

void Random::InitState(uint64_t seed) { gRng.Seed(seed); }

uint32_t Random::NextUInt() { return gRng.Next(); }

// Dividing by the largest 32-bit value makes 1.0 itself reachable.
float Random::Value() { return static_cast<float>(gRng.Next() / 4294967295.0); }

float Random::Range(float lo, float hi) {
  double u = gRng.Next() / 4294967295.0;
  return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

int Random::Range(int lo, int hi) {
  // An empty or reversed range returns lo without using up a draw.
  if (hi <= lo) return lo;
  // Subtracts in 64 bits, since the width of a range such as INT_MIN to INT_MAX overflows int.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
  // Rejection keeps every value equally likely.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  // The limit is a multiple of span: for span 10 it is 4294967290, and the few draws from there up
  // are repeated.
  uint32_t r;
  do r = gRng.Next();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

Vector3 Random::OnUnitSphere() {
  // Uniform height plus uniform angle spreads points evenly over the sphere's surface.
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 6.2831853f);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, so a draw of 0.125 must map to radius 0.5; without the
// root, points would crowd the centre.
Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Vector2 Random::InsideUnitCircle() {
  float a = Range(0.0f, 6.2831853f);
  // Area grows with the square of the radius, so 0.25 maps to 0.5.
  float r = std::sqrt(Value());
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace engine
