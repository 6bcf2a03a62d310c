// MinMax: a value drawn when a particle is born, fixed or uniform between two ends.
// In data it is a number (fixed), [min, max], or {"min": a, "max": b}.
#pragma once

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace engine {

struct MinMax {
  float min = 0.0f;
  float max = 0.0f;

  MinMax() = default;
  MinMax(float value) : min(value), max(value) {}  // NOLINT: a number reads as a fixed value
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  // Uses the run's seeded random generator only when the ends differ.
  float Draw() const { return min == max ? min : Random::Range(min, max); }
  bool operator==(const MinMax&) const = default;
};

template <>
struct Serializer<MinMax> {
  static bool Read(const Json& j, MinMax& v, LoadContext& ctx) {
    double a = 0, b = 0;
    if (j.is_number()) {
      v = MinMax(j.get<float>());
      return true;
    }
    if (j.is_array() && j.size() == 2 && detail::ReadNumber(j[0], a, ctx) && detail::ReadNumber(j[1], b, ctx)) {
      v = MinMax(static_cast<float>(a), static_cast<float>(b));
      return true;
    }
    if (j.is_object() && j.size() == 2 && j.contains("min") && j.contains("max") &&
        detail::ReadNumber(j["min"], a, ctx) && detail::ReadNumber(j["max"], b, ctx)) {
      v = MinMax(static_cast<float>(a), static_cast<float>(b));
      return true;
    }
    ctx.Error("expected a number, [min, max] or {\"min\": a, \"max\": b}");
    return false;
  }
  static void Remap(MinMax&, CloneContext&) {}
};

}  // namespace engine
