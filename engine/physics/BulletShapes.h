// Internal to the physics module: Bullet shapes made from collider shapes.
#pragma once

#include "engine/physics/PhysicsProxies.h"

namespace engine {

class BulletShapes {
 public:
  // A Bullet shape for `shape`; empty when there is nothing to make.
  static BulletShape Make(const ColliderShape& shape);
  // Changes `current` (made for `before`) to the new size where Bullet allows that in
  // place; false when a new shape is needed.
  static bool Resize(BulletShape& current, const ColliderShape& before, const ColliderShape& after);
};

}  // namespace engine
