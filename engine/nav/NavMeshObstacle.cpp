/*
 * Hands an obstacle to the current NavWorld while it is enabled. The setters only store their
 * value and flag the proxy; NavState::Update does the cutting, so several changes within a frame
 * cost one recut.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavState.h"
#include "engine/nav/NavWorld.h"

namespace engine {

FL_REGISTER(NavMeshObstacle, Behaviour);
void NavMeshObstacle::Reflect(FieldBuilder<NavMeshObstacle>& f) {
  f.Field("shape", &NavMeshObstacle::shape_)
      .Field("center", &NavMeshObstacle::center_)
      .Field("size", &NavMeshObstacle::size_)
      .Field("radius", &NavMeshObstacle::radius_)
      .Field("height", &NavMeshObstacle::height_)
      .Field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold_);
}

void NavMeshObstacle::OnEnable() {
  if (NavWorld* w = NavWorld::Current()) w->Add(this);
}

void NavMeshObstacle::OnDisable() {
  // Without a proxy the obstacle was not taken on, and there is nothing to remove.
  if (NavWorld* w = NavWorld::Current(); w && proxy_) w->Remove(this);
}

void NavMeshObstacle::ShapeChanged() {
  // With no proxy no flag is needed, since the first cut reads the fields as they are then.
  if (proxy_) proxy_->shapeDirty = true;
}

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape) {
  shape_ = shape;
  ShapeChanged();
}

void NavMeshObstacle::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void NavMeshObstacle::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

void NavMeshObstacle::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void NavMeshObstacle::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

}  // namespace engine
