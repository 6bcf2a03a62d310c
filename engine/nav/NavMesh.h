// Queries of the navmesh of the loaded scene (see NavSettings.h for how it is baked).
#pragma once

#include <string>

#include "engine/nav/NavMeshHit.h"

namespace engine {

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // The nearest point of the mesh within `maxDistance` of `sourcePosition`, on polygons
  // of the areas in `areaMask`. False (and `hit.hit` false) when there is none.
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  // The index of a named area of the loaded scene, or -1.
  static int GetAreaFromName(const std::string& name);
  // Whether the loaded scene has a navmesh.
  static bool IsBaked();
};

}  // namespace engine
