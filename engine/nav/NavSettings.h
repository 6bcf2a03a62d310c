// The navigation block of a scene's "settings", which asks for a navmesh baked from the
// scene's static colliders when the scene loads. Every key may be left out:
//
//   "navigation": {
//     "agentRadius": 0.5,        agents' radius the mesh keeps away from edges (units)
//     "agentHeight": 2.0,        headroom an agent needs
//     "agentMaxClimb": 0.4,      highest step an agent climbs
//     "agentMaxSlope": 45,       steepest walkable slope, degrees
//     "cellSize": 0.25,          voxel size across (default: agentRadius / 2)
//     "cellHeight": 0.1,         voxel size up
//     "tileSize": 48,            tile width in cells; obstacles rebuild whole tiles
//     "walkableLayers": ["Ground", "RoadBridge"],   colliders baked (default: every layer)
//     "areas": [{"name": "Bridge", "cost": 1.5}],   added to Walkable 0, Not Walkable 1, Jump 2
//     "layerAreas": {"RoadBridge": "Bridge"},        area of a layer's colliders (default Walkable)
//     "queryExtents": [2, 4, 2], half box searched to put agents and destinations on the mesh
//     "maxAgents": 128, "maxObstacles": 128
//   }
//
// Colliders taken: enabled, not triggers, not moving with a Rigidbody, on an active
// object, on a walkable layer. Slopes steeper than agentMaxSlope and the "Not Walkable"
// area block. There are at most 16 areas.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/math/Vector3.h"

namespace engine {

struct NavArea {
  std::string name;
  float cost = 1.0f;
};

struct NavSettings {
  static constexpr int kMaxAreas = 16;
  static constexpr int kWalkable = 0, kNotWalkable = 1, kJump = 2;

  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.25f;
  float cellHeight = 0.1f;
  int tileSize = 48;
  LayerMask walkableLayers = LayerMask::Everything();
  std::vector<NavArea> areas{{"Walkable", 1.0f}, {"Not Walkable", 1.0f}, {"Jump", 2.0f}};
  int layerArea[32] = {};  // area of each layer's colliders
  Vector3 queryExtents{2.0f, 4.0f, 2.0f};
  int maxAgents = 128;
  int maxObstacles = 128;

  // Reads the "navigation" block of `sceneSettings`; false when there is none. Bad values
  // are reported in `errors` and keep their defaults.
  static bool Parse(const nlohmann::json& sceneSettings, NavSettings& out, std::vector<std::string>& errors);
  // Index of an area by name, or -1.
  int AreaIndex(const std::string& name) const;
};

}  // namespace engine
