// Rigidbody: puts its object under the simulation. A dynamic body moves by gravity,
// contacts and the velocity code gives it; a kinematic body moves only with its
// transform and pushes dynamic bodies out of its way. The colliders on its object and
// below it (down to another Rigidbody) make up its shape; it turns about the centre of
// its collider when it has one, about the object's origin when it has several. After each fixed step a dynamic body's
// pose is written to its transform; setting the transform between steps teleports the body (its velocity kept). Writing
// a velocity wakes a sleeping body, so bodies that code drives never doze off; kinematic bodies never sleep.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

struct BodyProxy;

class Rigidbody final : public Component {
  FL_OBJECT(Rigidbody)
 public:
  float Mass() const { return mass_; }
  // Clamped to at least 1e-4.
  void SetMass(float mass);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  // World-space velocity in units per second. Kinematic bodies report the velocity of
  // their last move and ignore writes. Non-finite values are refused with an error.
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  // Radians per second about each world axis.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);
  bool IsSleeping() const;
  void WakeUp();
  // Whether the physics world simulates this body now (its object is active).
  bool IsInWorld() const { return proxy_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Checks and keeps a velocity; true when it is to be handed to the body.
  bool WriteVelocity(const Vector3& velocity, const char* what, uint32_t freezeX, Vector3& kept);
  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_;
  // Kept while the body is out of the world and handed on when it enters.
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
