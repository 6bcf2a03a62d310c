/*
 * Keeps one process-wide table of layer names, where a name's index is also its bit in a mask.
 * Lookups in both directions and the JSON reader go through that table, so masks built from names
 * depend on the table set at that moment. Replacing the names later doesn't change masks already
 * built.
 */
#include "engine/core/LayerMask.h"

namespace engine {

static std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}

void LayerMask::SetLayerNames(std::vector<std::string> names) {
  // Bit 0 stays with "Default": {"Water", "Enemy"} becomes Default 0, Water 1, Enemy 2.
  if (names.empty() || names[0] != "Default") names.insert(names.begin(), "Default");
  // Cut after the insertion, so 32 names given without "Default" lose their last one.
  if (names.size() > 32) names.resize(32);
  Names() = std::move(names);
}

const std::vector<std::string>& LayerMask::LayerNames() { return Names(); }

int LayerMask::NameToLayer(std::string_view name) {
  const auto& n = Names();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  const auto& n = Names();
  return layer >= 0 && layer < static_cast<int>(n.size()) ? n[layer] : std::string{};
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask m;
  // Unknown names are skipped silently, unlike in the JSON reader. Layers 0 and 3 give 1 | 8 = 9.
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) m.value |= 1u << l;
  return m;
}

bool Serializer<LayerMask>::Read(const Json& j, LayerMask& v, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // Keeps the low 32 bits, so -1 selects all the layers.
    v.value = static_cast<uint32_t>(j.get<int64_t>());
    return true;
  }
  if (!j.is_array()) return ctx.Error("expected a mask number or a list of layer names"), false;
  // An empty list gives an empty mask. After an unknown name, v keeps the bits of the names before
  // it.
  v.value = 0;
  for (const auto& e : j) {
    int l = e.is_string() ? LayerMask::NameToLayer(e.get<std::string>()) : -1;
    if (l < 0) return ctx.Error("unknown layer " + e.dump()), false;
    v.value |= 1u << l;
  }
  return true;
}

}  // namespace engine
