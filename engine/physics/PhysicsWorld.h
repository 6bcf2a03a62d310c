// The physics module: one Bullet world per run, holding the colliders and bodies that are
// enabled. Each fixed step it takes over the transforms that game code moved (a moved
// dynamic body is teleported, a moved kinematic body pushes what it meets), steps Bullet
// by the fixed step, writes the dynamic bodies' poses back to their transforms, and then
// delivers the contacts that began, went on or ended in the step (ContactTracker.h).
// Same inputs give the same poses, bit for bit: everything runs in registration order.
#pragma once

#include <memory>

#include "engine/core/LayerMask.h"
#include "engine/core/Module.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class AssetDatabase;
class Collider;
class Rigidbody;

class PhysicsWorld final : public Module {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  const char* Name() const override { return "physics"; }
  // The world of the current run, or null.
  static PhysicsWorld* Current();
  // Takes gravity, trigger queries and ignored layer pairs from the project file's
  // "physics" section. The layers must be known already (the asset database made them).
  void Configure(const AssetDatabase& assets);

  void FixedStep(float dt) override;
  void SceneUnloading(Scene& scene) override;

  // Hands moved transforms, new colliders and changed sizes to Bullet.
  void SyncTransforms();
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
               bool hitTriggers);

  Vector3 Gravity() const;
  void SetGravity(const Vector3& gravity);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);

  // For tests and benchmarks: colliders held (in Bullet or waiting), bodies, touching pairs.
  size_t ColliderCount() const;
  size_t BodyCount() const;
  size_t TouchingPairCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  void Register(Collider* collider);
  void Unregister(Collider* collider);
  void ColliderShapeChanged(Collider* collider);
  void ColliderKindChanged(Collider* collider);
  void Register(Rigidbody* body);
  void Unregister(Rigidbody* body);
  void BodySettingsChanged(Rigidbody* body, bool kindChanged);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
