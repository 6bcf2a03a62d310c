// NavMeshAgent: moves its object over the navmesh toward a destination, steering round
// the other agents. It only ever sets its object's position: turning the object is the
// game's business (it may read AngularSpeed for that). While enabled the agent stands on
// the mesh; moving its transform moves it (a short move slides it along the mesh, a long
// one places it anew, keeping its destination), and switching it on again places it on
// the mesh where its transform stands. Agents move after Update, before LateUpdate.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

struct AgentProxy;

class NavMeshAgent final : public Behaviour {
  FL_OBJECT(NavMeshAgent)
 public:
  // Top speed, units per second.
  float Speed() const { return speed_; }
  void SetSpeed(float speed);
  // Degrees per second; the agent never turns its object, the game reads this to do so.
  float AngularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  // The agent comes to rest this close to its destination.
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  // Areas the agent may walk: bit i for area i (NavMesh::AllAreas for all).
  int AreaMask() const { return areaMask_; }
  void SetAreaMask(int mask);
  // A stopped agent halts at once and stays put, keeping its path.
  bool IsStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped) { isStopped_ = stopped; }

  // Heads for `target`, or for the nearest point of the mesh within the scene's query
  // extents; false (the old path kept) when there is none or the agent is off the mesh.
  bool SetDestination(const Vector3& target);
  Vector3 Destination() const;
  // Puts the agent at the point of the mesh nearest `position` and drops its path.
  bool Warp(const Vector3& position);

  Vector3 Velocity() const;
  // The velocity the agent steers toward, after avoiding the others.
  Vector3 DesiredVelocity() const;
  // Along the path to the destination; infinity while the path is being computed.
  float RemainingDistance() const;
  bool HasPath() const;
  bool PathPending() const;
  bool IsOnNavMesh() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;
  friend class NavState;
  void ParametersChanged();
  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int areaMask_ = -1;
  bool isStopped_ = false;
  AgentProxy* proxy_ = nullptr;
};

}  // namespace engine
