/*
 * Reads a constraint set from JSON, either as a bit mask or as a list of names whose bits are
 * joined. Any other input is reported through the load context and makes the read return false.
 */
#include "engine/physics/RigidbodyConstraints.h"

#include <array>
#include <utility>

namespace engine {

bool Serializer<RigidbodyConstraints>::Read(const Json& j, RigidbodyConstraints& v, LoadContext& ctx) {
  using C = RigidbodyConstraints;
  static const std::array<std::pair<const char*, uint32_t>, 10> kNames{{{"None", C::None},
                                                                        {"FreezePositionX", C::FreezePositionX},
                                                                        {"FreezePositionY", C::FreezePositionY},
                                                                        {"FreezePositionZ", C::FreezePositionZ},
                                                                        {"FreezeRotationX", C::FreezeRotationX},
                                                                        {"FreezeRotationY", C::FreezeRotationY},
                                                                        {"FreezeRotationZ", C::FreezeRotationZ},
                                                                        {"FreezePosition", C::FreezePosition},
                                                                        {"FreezeRotation", C::FreezeRotation},
                                                                        {"FreezeAll", C::FreezeAll}}};
  if (j.is_number_unsigned() || j.is_number_integer()) {
    // Bits outside FreezeAll are dropped: 3 becomes 2, and -1 becomes 126.
    v.value = static_cast<uint32_t>(j.get<int64_t>()) & C::FreezeAll;
    return true;
  }
  if (!j.is_array()) return ctx.Error("expected a number or a list of constraint names"), false;
  // The list replaces the earlier value, so an empty list means no constraints.
  v.value = C::None;
  for (const auto& e : j) {
    bool found = false;
    for (const auto& [name, bits] : kNames)
      if (e.is_string() && e.get<std::string>() == name) {
        // Overlapping or repeated names do no harm: FreezePosition (14) with FreezePositionY (4)
        // stays 14.
        v.value |= bits;
        found = true;
      }
    // Stops at the first unknown entry, or one that isn't a string; v then holds the bits of the
    // names before it.
    if (!found) return ctx.Error("unknown constraint " + e.dump()), false;
  }
  return true;
}

}  // namespace engine
