// Internal to the navigation module: the bake. Recast voxelises the walkable triangles
// tile by tile into height layers, which Detour's tile cache keeps, so that obstacles can
// later rebuild the tiles they touch from them.
#pragma once

#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavSettings.h"

namespace engine {

// The triangles to bake, in world space, each with the area it belongs to.
struct NavGeometry {
  std::vector<float> vertices;  // x, y, z
  std::vector<int> triangles;
  std::vector<uint8_t> areas;  // one NavSettings area index per triangle

  void Add(const std::vector<Vector3>& vertices, const std::vector<int>& indices, int area);
  bool Empty() const { return triangles.empty(); }
  // Same geometry and settings, same hash: the key of the bake cache.
  uint64_t Hash(const NavSettings& settings) const;
};

// What a bake produces: the parameters of the tile cache and navmesh and the tiles'
// layers, each as the tile cache takes it.
struct NavBake {
  dtTileCacheParams cache{};
  dtNavMeshParams mesh{};
  std::vector<std::vector<unsigned char>> layers;
};

class NavMeshBuilder {
 public:
  static bool Build(const NavGeometry& geometry, const NavSettings& settings, NavBake& out, std::string& error);
};

}  // namespace engine
