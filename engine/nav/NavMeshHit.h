// Where a navmesh query landed.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct NavMeshHit {
  Vector3 position{0.0f};  // the point on the mesh
  float distance = 0.0f;   // from the point asked about
  int mask = 0;            // the area of the polygon found, as a mask bit
  bool hit = false;
};

}  // namespace engine
