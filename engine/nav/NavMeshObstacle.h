// NavMeshObstacle: cuts its shape, widened by the agents' radius, out of the navmesh while
// it is enabled on an active object (a closed lane's barrier). Moving it further than
// carvingMoveThreshold, turning or resizing it cuts the mesh anew; switching it off gives
// the mesh back. A box turns with the object about the vertical axis only.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshObstacleShape { Capsule, Box };

struct ObstacleProxy;

class NavMeshObstacle final : public Behaviour {
  FL_OBJECT(NavMeshObstacle)
 public:
  NavMeshObstacleShape Shape() const { return shape_; }
  void SetShape(NavMeshObstacleShape shape);
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center);
  // Box: the size along the object's axes.
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& size);
  // Capsule: an upright cylinder of this radius and height.
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  float CarvingMoveThreshold() const { return carvingMoveThreshold_; }
  void SetCarvingMoveThreshold(float distance) { carvingMoveThreshold_ = distance; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;
  friend class NavState;
  void ShapeChanged();
  NavMeshObstacleShape shape_ = NavMeshObstacleShape::Box;
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float carvingMoveThreshold_ = 0.1f;
  ObstacleProxy* proxy_ = nullptr;
};

}  // namespace engine

FL_ENUM_NAMES(engine::NavMeshObstacleShape, "Capsule", "Box");
