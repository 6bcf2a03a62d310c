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

// Frozen axes take no velocity at all, not even one written by code.
Vector3 Free(const Vector3& v, const RigidbodyConstraints& c, uint32_t x, uint32_t y, uint32_t z) {
  return {c.Has(x) ? 0.0f : v.x, c.Has(y) ? 0.0f : v.y, c.Has(z) ? 0.0f : v.z};
}

}  // namespace

void Rigidbody::OnEnable() {
  mass_ = std::max(mass_, kMinMass);
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current(); w && proxy_) w->Unregister(this);
}

void Rigidbody::SetMass(float mass) {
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
  if (!Finite(velocity)) {
    Log::Error("Rigidbody on '{}': a non-finite velocity was refused", GetGameObject()->Name());
    return;
  }
  if (isKinematic_) return;
  using C = RigidbodyConstraints;
  velocity_ = Free(velocity, constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
  if (!proxy_) return;
  proxy_->body->setLinearVelocity(ToBt(velocity_));
  proxy_->body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
  return proxy_ ? FromBt(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (!Finite(velocity)) {
    Log::Error("Rigidbody on '{}': a non-finite angular velocity was refused", GetGameObject()->Name());
    return;
  }
  if (isKinematic_) return;
  using C = RigidbodyConstraints;
  angularVelocity_ = Free(velocity, constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
  if (!proxy_) return;
  proxy_->body->setAngularVelocity(ToBt(angularVelocity_));
  proxy_->body->activate(true);
}

bool Rigidbody::IsSleeping() const { return proxy_ && proxy_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (proxy_ && !isKinematic_) proxy_->body->activate(true);
}

}  // namespace engine
