/*
 * Fills the settings from JSON, starting at the defaults and collecting messages instead of
 * stopping at the first bad value. Parse returns false only when the block is missing or is no
 * object; a block with mistakes still returns true, so callers must look at the errors as well.
 * Order matters: the radius is read before the cell size derived from it, and areas before the
 * layer map that names them.
 */
#include "engine/nav/NavSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Reads a positive number into `value` when present.
void ReadPositive(const nlohmann::json& j, const char* key, float& value, std::vector<std::string>& errors) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  // Zero, negative and infinite numbers are reported, and value keeps what it held before.
  if (v.is_number() && v.get<double>() > 0 && std::isfinite(v.get<double>()))
    value = v.get<float>();
  else
    errors.push_back(std::string("\"") + key + "\" must be a positive number");
}

void ReadCount(const nlohmann::json& j, const char* key, int& value, int lo, int hi, std::vector<std::string>& errors) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  // Both limits are allowed, but 48.0 is refused because JSON holds it as a floating-point number.
  if (v.is_number_integer() && v.get<int>() >= lo && v.get<int>() <= hi)
    value = v.get<int>();
  else
    errors.push_back(std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi));
}

}  // namespace

int NavSettings::AreaIndex(const std::string& name) const {
  for (size_t i = 0; i < areas.size(); ++i)
    if (areas[i].name == name) return static_cast<int>(i);
  return -1;
}

bool NavSettings::Parse(const nlohmann::json& scene, NavSettings& s, std::vector<std::string>& errors) {
  s = NavSettings{};
  if (!scene.is_object() || !scene.contains("navigation")) return false;
  const auto& j = scene["navigation"];
  if (!j.is_object()) {
    errors.push_back("\"navigation\" must be an object");
    return false;
  }
  ReadPositive(j, "agentRadius", s.agentRadius, errors);
  // Set before "cellSize" is read, so that an explicit value wins: a radius of 0.8 gives cells of
  // 0.4 unless the scene says otherwise.
  s.cellSize = s.agentRadius / 2;
  ReadPositive(j, "agentHeight", s.agentHeight, errors);
  ReadPositive(j, "agentMaxClimb", s.agentMaxClimb, errors);
  ReadPositive(j, "agentMaxSlope", s.agentMaxSlope, errors);
  // Steeper limits are lowered without a message, 120 to 89. The cosine the bake compares with
  // thus stays above zero, and vertical walls never pass as ground.
  s.agentMaxSlope = std::min(s.agentMaxSlope, 89.0f);
  ReadPositive(j, "cellSize", s.cellSize, errors);
  ReadPositive(j, "cellHeight", s.cellHeight, errors);
  // A tile and its border are stored in bytes: 200 cells leave room for the border.
  ReadCount(j, "tileSize", s.tileSize, 8, 200, errors);
  ReadCount(j, "maxAgents", s.maxAgents, 1, 1024, errors);
  ReadCount(j, "maxObstacles", s.maxObstacles, 1, 4096, errors);

  if (j.contains("walkableLayers")) {
    const auto& l = j["walkableLayers"];
    if (!l.is_array())
      errors.push_back("\"walkableLayers\" must be a list of layer names");
    else {
      // The list replaces the default of every layer instead of adding to it.
      s.walkableLayers = LayerMask{};
      for (const auto& name : l) {
        int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0)
          errors.push_back("unknown walkable layer " + name.dump());
        else
          s.walkableLayers.value |= 1u << layer;
      }
    }
  }
  if (j.contains("areas")) {
    if (!j["areas"].is_array())
      errors.push_back("\"areas\" must be a list");
    else
      for (const auto& a : j["areas"]) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
          errors.push_back("an area needs a \"name\"");
          continue;
        }
        NavArea area{a["name"].get<std::string>(), 1.0f};
        ReadPositive(a, "cost", area.cost, errors);
        // A known name keeps its index, which layerArea refers to, and only its cost changes. A
        // new name takes the next index, 3 for the first. An entry without a cost counts as 1, so
        // naming "Jump" alone lowers it from 2 to 1.
        if (int i = s.AreaIndex(area.name); i >= 0)
          s.areas[i].cost = area.cost;
        else if (static_cast<int>(s.areas.size()) < kMaxAreas)
          s.areas.push_back(area);
        else
          errors.push_back("at most " + std::to_string(kMaxAreas) + " areas: \"" + area.name + "\" is left out");
      }
  }
  if (j.contains("layerAreas")) {
    const auto& m = j["layerAreas"];
    if (!m.is_object())
      errors.push_back("\"layerAreas\" must map layer names to area names");
    else
      for (auto it = m.begin(); it != m.end(); ++it) {
        int layer = LayerMask::NameToLayer(it.key());
        // A value that is no string ends up as -1, just like an unknown name, and is reported the
        // same way.
        int area = it.value().is_string() ? s.AreaIndex(it.value().get<std::string>()) : -1;
        if (layer < 0 || area < 0)
          errors.push_back("layerAreas: \"" + it.key() + "\": " + it.value().dump() + " names no known layer and area");
        else
          s.layerArea[layer] = area;
      }
  }
  if (j.contains("queryExtents")) {
    const auto& e = j["queryExtents"];
    // Taken all together or not at all: one bad number leaves the three defaults in place.
    if (e.is_array() && e.size() == 3 &&
        std::all_of(e.begin(), e.end(), [](const auto& v) { return v.is_number() && v.template get<double>() > 0; }))
      s.queryExtents = {e[0].get<float>(), e[1].get<float>(), e[2].get<float>()};
    else
      errors.push_back("\"queryExtents\" must be three positive numbers");
  }
  return true;
}

}  // namespace engine
