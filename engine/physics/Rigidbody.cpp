/*
 * Keeps a body's settings and velocities in the component and passes them on to Bullet while
 * proxy_ is set. Enabling registers the component with the current world and disabling takes it
 * out again. The setters store what they accept before they tell the world, so they also work on a
 * body that is out of it. Both velocity setters go through WriteVelocity, which filters the value
 * and decides whether Bullet gets it.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

FL_REGISTER(Rigidbody, Component);
void Rigidbody::Reflect(FieldBuilder<Rigidbody>& f) {
  f.Field("mass", &Rigidbody::mass_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("constraints", &Rigidbody::constraints_);
}

namespace {

constexpr float kMinMass = 1e-4f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Rigidbody::OnEnable() {
  // Reflected fields don't pass through SetMass, so a loaded mass of 0 is raised to 1e-4 here,
  // before the world sees it.
  mass_ = std::max(mass_, kMinMass);
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current(); w && proxy_) w->Unregister(this);
}

void Rigidbody::SetMass(float mass) {
  // A NaN or infinite mass leaves the old one in place; -3 becomes 1e-4.
  mass_ = std::isfinite(mass) ? std::max(mass, kMinMass) : mass_;
  if (proxy_) PhysicsWorld::Current()->BodySettingsChanged(this, false);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (proxy_) PhysicsWorld::Current()->BodySettingsChanged(this, false);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (proxy_) PhysicsWorld::Current()->BodySettingsChanged(this, true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (proxy_) PhysicsWorld::Current()->BodySettingsChanged(this, false);
}

Vector3 Rigidbody::Velocity() const { return proxy_ ? FromBt(proxy_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  using C = RigidbodyConstraints;
  if (WriteVelocity(velocity, "velocity", C::FreezePositionX, velocity_))
    proxy_->body->setLinearVelocity(ToBt(velocity_));
}

Vector3 Rigidbody::AngularVelocity() const {
  return proxy_ ? FromBt(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  using C = RigidbodyConstraints;
  if (WriteVelocity(velocity, "angular velocity", C::FreezeRotationX, angularVelocity_))
    proxy_->body->setAngularVelocity(ToBt(angularVelocity_));
}

bool Rigidbody::WriteVelocity(const Vector3& velocity, const char* what, uint32_t freezeX, Vector3& kept) {
  if (!Finite(velocity)) {
    Log::Error("Rigidbody on '{}': a non-finite {} was refused", GetGameObject()->Name(), what);
    return false;
  }
  // Returns before kept is written, so the stored velocity stays as it was.
  if (isKinematic_) return false;
  // Frozen axes take no velocity at all, not even one written by code; the y and z bits
  // follow the x bit.
  const RigidbodyConstraints& c = constraints_;
  // For angular velocity freezeX is 16, so y tests 32 and z 64: with FreezeRotationY set, (1, 2,
  // 3) is kept as (1, 0, 3).
  kept = {c.Has(freezeX) ? 0.0f : velocity.x, c.Has(freezeX << 1) ? 0.0f : velocity.y,
          c.Has(freezeX << 2) ? 0.0f : velocity.z};
  // The callers dereference proxy_ only on true.
  if (!proxy_) return false;
  // Bullet's velocity setters don't wake a sleeping body, so it is woken here first.
  proxy_->body->activate(true);
  return true;
}

bool Rigidbody::IsSleeping() const { return proxy_ && proxy_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (proxy_ && !isKinematic_) proxy_->body->activate(true);
}

}  // namespace engine
