// Axes along or about which a rigidbody may not move, in world space. Reads from JSON as
// a number or as a list of names, e.g. ["FreezeRotation", "FreezePositionY"].
#pragma once

#include <cstdint>

#include "engine/core/Reflection.h"

namespace engine {

struct RigidbodyConstraints {
  enum Bits : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
  };
  uint32_t value = None;

  bool Has(uint32_t bits) const { return (value & bits) == bits; }
  bool operator==(const RigidbodyConstraints&) const = default;
};

template <>
struct Serializer<RigidbodyConstraints> {
  static bool Read(const Json& j, RigidbodyConstraints& v, LoadContext& ctx);
  static void Remap(RigidbodyConstraints&, CloneContext&) {}
};

}  // namespace engine
