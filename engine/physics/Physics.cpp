/*
 * Forwards static calls to whichever PhysicsWorld is current, holding no state itself; without a
 * world, setters do nothing and getters return fixed defaults.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) {
    hit = RaycastHit{};
    return false;
  }
  // An explicit Ignore or Collide overrides the world's switch, which counts for UseGlobal only.
  const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                               ? w->QueriesHitTriggers()
                               : triggers == QueryTriggerInteraction::Collide;
  return w->Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

LayerMask Physics::DefaultRaycastLayers() {
  LayerMask m = LayerMask::Everything();
  // A negative index means the name is unknown; shifting by it would be undefined, so the mask
  // stays full. For index 2, bit 2 is cleared.
  if (int l = LayerMask::NameToLayer("Ignore Raycast"); l >= 0) m.value &= ~(1u << l);
  return m;
}

Vector3 Physics::Gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // The fallback equals the gravity a new world starts with.
  return w ? w->Gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::QueriesHitTriggers() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // True without a world, matching a new world's setting.
  return !w || w->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
  // Also delivers queued contact exits, so game callbacks may run before this returns.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

}  // namespace engine
