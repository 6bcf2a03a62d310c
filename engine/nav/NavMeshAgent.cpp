/*
 * Connects the agent component to the navigation world through `proxy_`. Enabling adds the agent
 * to the current `NavWorld` and disabling removes it; in between, commands and queries go through
 * the proxy to its `NavState`. Nothing here assigns `proxy_`, so each use checks it for null and
 * falls back to false, zero or the object's own position.
 */
#include "engine/nav/NavMeshAgent.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/nav/NavState.h"
#include "engine/nav/NavWorld.h"

namespace engine {

FL_REGISTER(NavMeshAgent, Behaviour);
void NavMeshAgent::Reflect(FieldBuilder<NavMeshAgent>& f) {
  // These bind the members directly, not the setters, so `ParametersChanged` is not part of this
  // path.
  f.Field("speed", &NavMeshAgent::speed_)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed_)
      .Field("acceleration", &NavMeshAgent::acceleration_)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance_)
      .Field("radius", &NavMeshAgent::radius_)
      .Field("height", &NavMeshAgent::height_)
      .Field("areaMask", &NavMeshAgent::areaMask_)
      .Field("isStopped", &NavMeshAgent::isStopped_);
}

void NavMeshAgent::OnEnable() {
  if (NavWorld* w = NavWorld::Current()) w->Add(this);
}

void NavMeshAgent::OnDisable() {
  // The world is looked up again and may be gone by now; an agent without a proxy has nothing to
  // remove.
  if (NavWorld* w = NavWorld::Current(); w && proxy_) w->Remove(this);
}

void NavMeshAgent::ParametersChanged() {
  // Only marks the proxy, so several setters in a row cost one flag. With no proxy the new value
  // simply stays in the field.
  if (proxy_) proxy_->dirty = true;
}

void NavMeshAgent::SetSpeed(float speed) {
  speed_ = speed;
  ParametersChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  acceleration_ = acceleration;
  ParametersChanged();
}

void NavMeshAgent::SetRadius(float radius) {
  radius_ = radius;
  ParametersChanged();
}

void NavMeshAgent::SetHeight(float height) {
  height_ = height;
  ParametersChanged();
}

void NavMeshAgent::SetAreaMask(int mask) {
  areaMask_ = mask;
  ParametersChanged();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  return proxy_ && proxy_->state->SetDestination(proxy_, target);
}

Vector3 NavMeshAgent::Destination() const {
  // With no destination set, this is where the object stands, so a caller measuring the distance
  // to it gets 0.
  return proxy_ && proxy_->hasDestination ? proxy_->destination : GetTransform()->Position();
}

bool NavMeshAgent::Warp(const Vector3& position) { return proxy_ && proxy_->state->Warp(proxy_, position); }

Vector3 NavMeshAgent::Velocity() const {
  const dtCrowdAgent* a = proxy_ ? proxy_->state->CrowdAgent(proxy_) : nullptr;
  return a ? Vector3(a->vel[0], a->vel[1], a->vel[2]) : Vector3(0.0f);
}

Vector3 NavMeshAgent::DesiredVelocity() const {
  const dtCrowdAgent* a = proxy_ ? proxy_->state->CrowdAgent(proxy_) : nullptr;
  // In Detour's crowd agent `nvel` is the velocity chosen by obstacle avoidance, while `vel` above
  // is the actual one.
  return a ? Vector3(a->nvel[0], a->nvel[1], a->nvel[2]) : Vector3(0.0f);
}

// Zero can also mean there is no proxy, so it does not prove arrival by itself.
float NavMeshAgent::RemainingDistance() const { return proxy_ ? proxy_->state->RemainingDistance(proxy_) : 0.0f; }

bool NavMeshAgent::HasPath() const {
  const dtCrowdAgent* a = proxy_ ? proxy_->state->CrowdAgent(proxy_) : nullptr;
  // A non-null agent implies a non-null `proxy_`, which makes the dereference after it valid.
  return a && proxy_->hasDestination && a->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::PathPending() const {
  const dtCrowdAgent* a = proxy_ ? proxy_->state->CrowdAgent(proxy_) : nullptr;
  // These are the states before a path is ready. A failed request matches neither this nor
  // `HasPath`, so both are false then.
  return a && proxy_->hasDestination &&
         (a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
          a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

bool NavMeshAgent::IsOnNavMesh() const { return proxy_ && proxy_->index >= 0; }

}  // namespace engine
