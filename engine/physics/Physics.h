// The physics queries and settings game code calls: raycasts with layer masks, gravity
// and which layers collide. Settings start from the "physics" block of the project file:
//
//   "physics": {
//     "gravity": [0, -9.81, 0],
//     "ignoreCollisions": [["SnowBall", "Ground"], ["Trigger", "Trigger"]],
//     "queriesHitTriggers": true
//   }
//
// Every pair of layers collides unless listed. Without a physics module in the run the
// queries find nothing.
#pragma once

#include <limits>

#include "engine/core/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  // Rays longer than this are cut to it (Bullet's precision is single).
  static constexpr float kMaxRayDistance = 1.0e5f;

  // Casts a ray and reports the nearest collider it hits within `maxDistance` whose layer
  // is in `layerMask`. A ray that starts inside a collider does not hit that collider.
  // Triggers are hit unless the query or the global switch says otherwise.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      LayerMask layerMask = DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every layer but "Ignore Raycast".
  static LayerMask DefaultRaycastLayers();

  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Hands transform changes to the world now; raycasts and fixed steps do it themselves.
  static void SyncTransforms();
};

}  // namespace engine
