// Layers by name (32 at most) and masks of them. The names come from the project file.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

struct LayerMask {
  uint32_t value = 0;

  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  static LayerMask Everything() { return {0xFFFFFFFFu}; }
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerNames(std::vector<std::string> names);
  static const std::vector<std::string>& LayerNames();
  bool operator==(const LayerMask&) const = default;
};

// A mask reads as a whole number or as a list of layer names.
template <>
struct Serializer<LayerMask> {
  static bool Read(const Json& j, LayerMask& v, LoadContext& ctx);
  static void Remap(LayerMask&, CloneContext&) {}
};

}  // namespace engine
