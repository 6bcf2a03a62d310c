// A dog on a ground of the race track. It walks a navmesh agent between random points
// of the ground it stands on (patrol) and, when a racer standing on that ground is in
// its detection area, chases it for a limited time (run), barking when the player's
// racer is on that ground. A racer that touches the dog is knocked down unless it is
// already down or immune. Far from the player along the track, or out of every
// camera's view, the dog switches its per-frame work off; its agent, its distance
// routine and its contacts go on.
//
// Dogs are placed in the race scene, never pooled: the pool hooks do nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "_InGame/Import/_Pool/Pool/GameUnit.h"
#include "_InGame/Scripts/Character/AgentType.h"
#include "_InGame/Scripts/StateMachine/IState.h"
#include "engine/anim/Animator.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Renderer.h"

class AreaDetectCharacter;
class Character;
class GamePlayManager;

class DogNavigation : public GameUnit {
  FL_OBJECT(DogNavigation)
 public:
  engine::Ref<engine::NavMeshAgent> navMeshAgent;
  // Driven by the triggers "Patrol", "Run" and "Idle".
  engine::Ref<engine::Animator> animatorController;
  engine::Ref<AreaDetectCharacter> areaDetectCharacter;
  // Seconds of a chase, and the agent's speeds while patrolling and chasing.
  float timeChaseCharacter = 5;
  float speedPatrol = 2;
  float speedRun = 5;
  // The last agent speed seen while moving.
  float currentSpeed = 0;
  // The chase clock: reset only when it runs out, so a chase cut short by a knock
  // leaves the next one what was left.
  float countTimeChaseCharacter = 0;
  engine::Ref<Character> targetCharacter;
  // Length of the downward ground ray, cast from 0.5 above the dog.
  float raycastDistance = 1;
  bool isChaseCharacter = false;
  // Where the dog is heading; its y is the height given to random ground points.
  engine::Vector3 targetPositionNavMeshAgent{0.0f};
  std::shared_ptr<IState<DogNavigation>> currentState;
  // The ground under the dog; -1 until the first ground hit.
  int CurrentGroundID = -1;
  std::string groundLayerName = "Ground";

  AgentType GetAgentType() const { return agentType; }
  const std::string& CurrentAnimationName() const { return currentAnimationName; }

  void OnInit() override {}
  void OnDespawn() override {}

  // Exits the current state and enters `newState` without comparing them: a change to
  // patrol while patrolling runs patrol's enter step again.
  void ChangeState(std::shared_ptr<IState<DogNavigation>> newState);
  void ChangeAnimationState(const std::string& name);
  // The ground test: a ray down from 0.5 above the dog; a hit on a ground sets
  // CurrentGroundID, a miss leaves it.
  void CheckGroundID();
  // `targetPosition` itself when it lies within 1 of the navmesh (for the agent's
  // areas); otherwise up to 30 random points of the dog's ground are tried in its place,
  // and the last one is returned even when it failed too.
  engine::Vector3 CheckAndSetNavMeshDestination(engine::Vector3 targetPosition);
  static bool IsPositionOnNavMesh(const engine::Vector3& position, float maxDistance, int layermask);
  // Once a second from the start step on: switched on exactly while the dog is between
  // 50 behind and 100 ahead of the player's racer along the track, both excluded.
  engine::Routine DistanceDisable();

  virtual void OnRunEnter();
  virtual void OnRunExecute();
  virtual void OnRunExit();
  virtual void OnIdleEnter() {}
  virtual void OnIdleExecute();
  virtual void OnIdleExit() {}
  virtual void OnPatrolEnter();
  virtual void OnPatrolExecute();
  virtual void OnPatrolExit() {}

  // The knock: a racer's body entering the dog's own trigger.
  void OnTriggerEnter(engine::Collider* other) override;
  // The view rule: the dog's rendering is in view while any of its renderers (on its
  // own object or on its model's parts) is seen by some camera. When the last of them
  // leaves every camera's view the dog is switched off; when the first comes into view
  // it is switched on. The parts' DogMeshView and the engine, for a renderer on the
  // dog's own object, call this on every change of one of them.
  void MeshViewChanged();
  void OnBecameVisible() override { MeshViewChanged(); }
  void OnBecameInvisible() override { MeshViewChanged(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  // A random point of the dog's ground at the height of the present target; the dog's
  // own position (reported once) when that ground cannot be found.
  engine::Vector3 RandomPointOnGround();
  // Hands `point` to the agent; a refusal keeps the agent's last destination and is
  // reported once.
  void SetAgentDestination(const engine::Vector3& point);
  void PickPatrolPoint();
  void TurnTowardMotion();
  int AgentAreaMask() const;
  // Puts a DogMeshView on every part of the model that carries a renderer.
  void WatchMeshes();

  AgentType agentType = AgentType::Dog;
  engine::RaycastHit hitGroundLayer;
  engine::Ref<GamePlayManager> gamePlayManager;
  std::string currentAnimationName = "Idle";
  engine::LayerMask groundLayer;
  bool warnedNoGround = false;
  bool warnedNavMesh = false;
  std::vector<engine::Ref<engine::Renderer>> meshes;
  bool meshesInView = false;
};
