/*
 * Runs a dog as a loop between patrol and chase: each enabled frame the current state object is
 * executed, and the hooks here pick a target point, test it against the navmesh and hand it to the
 * agent. The agent does the walking; this code writes only the dog's rotation, from the agent's
 * velocity. CurrentGroundID, refreshed by a downward ray, decides where random points are drawn,
 * so patrol holds still until the first ground hit. Detection starts a chase, and the chase clock,
 * a lost racer or a knock ends it. View changes and a once-a-second distance check switch the
 * per-frame part on and off.
 */
#include "_InGame/Scripts/Character/DogNavigation.h"

#include <algorithm>

#include "_InGame/Scripts/AreaDetectCharacter.h"
#include "_InGame/Scripts/CacheCollider.h"
#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Character/DogMeshView.h"
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "_InGame/Scripts/Controller/SnowGroundController.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/Ground/SnowGroundElement.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/StateMachine/Character/KnockState.h"
#include "_InGame/Scripts/StateMachine/Dog/PatrolStateDog.h"
#include "_InGame/Scripts/StateMachine/Dog/RunStateDog.h"
#include "_InGame/Scripts/TrackDistance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"

using namespace engine;

FL_REGISTER(DogNavigation, GameUnit);
void DogNavigation::Reflect(FieldBuilder<DogNavigation>& f) {
  f.Field("agentType", &DogNavigation::agentType)
      .Field("navMeshAgent", &DogNavigation::navMeshAgent)
      .Field("animatorController", &DogNavigation::animatorController)
      .Field("areaDetectCharacter", &DogNavigation::areaDetectCharacter)
      .Field("timeChaseCharacter", &DogNavigation::timeChaseCharacter)
      .Field("speedPatrol", &DogNavigation::speedPatrol)
      .Field("speedRun", &DogNavigation::speedRun)
      .Field("raycastDistance", &DogNavigation::raycastDistance)
      .Field("groundLayerName", &DogNavigation::groundLayerName);
}

void DogNavigation::Start() {
  groundLayer = LayerMask::GetMask({groundLayerName});
  gamePlayManager = GamePlayManager::GetInstance();
  if (!navMeshAgent) Log::Error("Dog '{}' has no navMeshAgent: it cannot move", GetGameObject()->Name());
  if (!areaDetectCharacter) Log::Error("Dog '{}' has no areaDetectCharacter: it never chases", GetGameObject()->Name());
  // The mesh list and the view flag must be filled before MeshViewChanged can compare against
  // them.
  WatchMeshes();
  ChangeState(std::make_shared<PatrolStateDog>());
  // Started once and never ends: it is also what switches a distant dog on again when the player
  // comes near.
  StartCoroutine(DistanceDisable());
}

void DogNavigation::WatchMeshes() {
  for (Renderer* r : GetGameObject()->GetComponentsInChildren<Renderer>(true)) {
    meshes.emplace_back(r);
    // Seeds the combined flag with what is visible now. MeshViewChanged acts only on a difference,
    // so a wrong starting value would swallow the first real change.
    meshesInView = meshesInView || r->IsVisible();
    GameObject* part = r->GetGameObject();
    if (part == GetGameObject()) continue;  // the engine tells the dog itself
    DogMeshView* view = part->GetComponent<DogMeshView>();
    // Reusing a view already there gives a part with several renderers one forwarder instead of
    // one for each renderer.
    if (!view) view = part->AddComponent<DogMeshView>();
    view->dog = this;
  }
}

void DogNavigation::Update() {
  // Held for the call: the hook may change the state, which would free this object.
  if (std::shared_ptr<IState<DogNavigation>> state = currentState) state->OnExecute(this);
  TurnTowardMotion();
  const GamePlayManager* race = gamePlayManager.Get();
  // In other race states CurrentGroundID keeps its last value. Without a race manager this step
  // never refreshes it, so a dog still at -1 stays put in patrol.
  if (race && (race->IsState(GameState::Play) || race->IsState(GameState::WaitForReviewMap))) CheckGroundID();
}

void DogNavigation::TurnTowardMotion() {
  const NavMeshAgent* agent = navMeshAgent.Get();
  if (!agent) return;
  const Vector3 velocity = agent->Velocity();
  // The limit is on the squared speed, so below about 0.32 units per second the dog keeps its
  // facing and currentSpeed; a nearly still agent's direction would make it jitter.
  if (vec3::SqrMagnitude(velocity) < 0.1f) return;
  currentSpeed = agent->Speed();
  if (vec3::Magnitude(velocity) < 0.00001f) return;
  // Used as the share of the remaining angle, not as an angle. With a frame of 0.02 s, an angular
  // speed of 5 closes a tenth of the gap, and from 50 up the cap of 1 makes the dog face its
  // motion at once.
  const float fraction = std::min(Time::DeltaTime() * agent->AngularSpeed(), 1.0f);
  TF()->SetRotation(quat::Slerp(TF()->Rotation(), quat::LookRotation(velocity), fraction));
}

// The old state exits while it is still the current one, and the new one is stored before its
// enter hook runs. Nothing is written after OnEnter, so a further change made inside that hook
// stands. An empty pointer leaves the dog without a state, and Update then runs no hook.
void DogNavigation::ChangeState(std::shared_ptr<IState<DogNavigation>> newState) {
  if (std::shared_ptr<IState<DogNavigation>> old = currentState) old->OnExit(this);
  currentState = newState;
  if (newState) newState->OnEnter(this);
}

void DogNavigation::ChangeAnimationState(const std::string& name) {
  if (name == currentAnimationName) return;
  Animator* animator = animatorController.Get();
  // Clears a trigger the animator may not have consumed yet; left set, it could fire later and
  // pull the model back to the old animation. The name is recorded even without an animator.
  if (animator) animator->ResetTrigger(currentAnimationName);
  currentAnimationName = name;
  if (animator) animator->SetTrigger(name);
}

void DogNavigation::CheckGroundID() {
  // The raised start keeps the ray from beginning inside or below the surface. With a
  // raycastDistance of 1 it reaches 0.5 below the dog's position.
  const Vector3 origin = TF()->Position() + Vector3(0, 0.5f, 0);
  if (!Physics::Raycast(origin, vec3::down, hitGroundLayer, raycastDistance, groundLayer)) return;
  const Collider* hit = hitGroundLayer.collider.Get();
  // A hit that leads to no SnowGroundElement leaves the last ground ID in place, just as a miss
  // does.
  if (const SnowGroundElement* ground = hit ? hit->GetComponentInParent<SnowGroundElement>() : nullptr)
    CurrentGroundID = ground->GetGroundID();
}

// --- destinations ---------------------------------------------------------------------

int DogNavigation::AgentAreaMask() const {
  const NavMeshAgent* agent = navMeshAgent.Get();
  return agent ? agent->AreaMask() : NavMesh::AllAreas;
}

// Despite its name, `layermask` is used as a navmesh area mask, the kind AgentAreaMask returns,
// and not as a physics layer mask.
bool DogNavigation::IsPositionOnNavMesh(const Vector3& position, float maxDistance, int layermask) {
  NavMeshHit hit;
  return NavMesh::SamplePosition(position, hit, maxDistance, layermask);
}

// Takes its height from targetPositionNavMeshAgent, so that field must hold a sensible y before a
// point is drawn.
Vector3 DogNavigation::RandomPointOnGround() {
  const SnowGroundController* track = SnowGroundController::GetInstance();
  if (const SnowGroundElement* ground = track ? track->GetSnowGroundByGroundID(CurrentGroundID) : nullptr)
    return ground->GetRandomPositionOnGround(targetPositionNavMeshAgent.y);
  // Before its first ground hit, or on a ground the track does not list, the dog has
  // nowhere to draw points from: it stays where it is.
  if (!warnedNoGround) {
    warnedNoGround = true;
    Log::Warning("Dog '{}' is on ground {}, which the track does not list: it stays where it is",
                 GetGameObject()->Name(), CurrentGroundID);
  }
  const Vector3 own = TF()->Position();
  return Vector3(own.x, targetPositionNavMeshAgent.y, own.z);
}

Vector3 DogNavigation::CheckAndSetNavMeshDestination(Vector3 targetPosition) {
  const int mask = AgentAreaMask();
  // Each pass tests first and draws a replacement afterwards: the given point and 29 random ones
  // are tested, and the thirtieth random point is returned untested. The agent may therefore still
  // refuse the result, which SetAgentDestination handles.
  for (int i = 0; i < 30; ++i) {
    NavMeshHit hit;
    if (NavMesh::SamplePosition(targetPosition, hit, 1.0f, mask)) return targetPosition;
    targetPosition = RandomPointOnGround();
  }
  return targetPosition;
}

void DogNavigation::SetAgentDestination(const Vector3& point) {
  NavMeshAgent* agent = navMeshAgent.Get();
  if (!agent || agent->SetDestination(point)) return;
  if (!warnedNavMesh) {
    warnedNavMesh = true;
    Log::Warning("Dog '{}': no navmesh near ({:.2f}, {:.2f}, {:.2f}); it keeps its last destination",
                 GetGameObject()->Name(), point.x, point.y, point.z);
  }
}

void DogNavigation::PickPatrolPoint() {
  targetPositionNavMeshAgent = RandomPointOnGround();
  SetAgentDestination(CheckAndSetNavMeshDestination(targetPositionNavMeshAgent));
}

// --- patrol ---------------------------------------------------------------------------

void DogNavigation::OnPatrolEnter() {
  if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetSpeed(speedPatrol);
  // The dog stops where it is before it picks its next point.
  targetPositionNavMeshAgent = TF()->Position();
  SetAgentDestination(CheckAndSetNavMeshDestination(targetPositionNavMeshAgent));
}

void DogNavigation::OnPatrolExecute() {
  ChangeAnimationState("Patrol");
  // Leaving before the detection step means that no chase starts while the dog's ground is
  // unknown.
  if (CurrentGroundID == -1) {
    targetPositionNavMeshAgent = TF()->Position();
    SetAgentDestination(CheckAndSetNavMeshDestination(targetPositionNavMeshAgent));
    return;
  }
  if (AreaDetectCharacter* area = areaDetectCharacter.Get())
    if (Character* drawn = area->GetRandomCharacter()) {
      // The target has to be set before the change, because the chase hooks read it. The return
      // matters as much: running on would clear the target just chosen and send the agent to a
      // patrol point.
      targetCharacter = drawn;
      ChangeState(std::make_shared<RunStateDog>());
      return;
    }
  targetCharacter.Reset();
  const NavMeshAgent* agent = navMeshAgent.Get();
  // An agent that is almost still has arrived, is blocked or has just entered patrol; in each case
  // it gets a new point.
  if (agent && vec3::SqrMagnitude(agent->Velocity()) < 0.1f) PickPatrolPoint();
  // Measured in all three axes. If the line above has just picked a point, this compares with the
  // new one and draws again only when it too lies within 0.3.
  if (vec3::Distance(TF()->Position(), targetPositionNavMeshAgent) < 0.3f) PickPatrolPoint();
}

// --- chase ----------------------------------------------------------------------------

void DogNavigation::OnRunEnter() {
  if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetSpeed(speedRun);
  isChaseCharacter = true;
  const CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance();
  const Character* player = roster ? roster->GetCharaterPlayer() : nullptr;
  // The test is on the player's racer, not on the target: a dog chasing a bot also barks when the
  // player shares its ground.
  if (player && player->CurrentGroundID == CurrentGroundID)
    if (SoundController* sound = SoundController::GetInstance()) sound->PlayBarkingSound();
}

void DogNavigation::OnRunExecute() {
  // Entering a chase does not reset the clock. With a limit of 5 s, a chase cut short after 3 s
  // leaves 2 s for the next one.
  countTimeChaseCharacter += Time::DeltaTime();
  if (countTimeChaseCharacter >= timeChaseCharacter) {
    countTimeChaseCharacter = 0;
    ChangeState(std::make_shared<PatrolStateDog>());
    return;
  }
  ChangeAnimationState("Run");
  const Character* target = targetCharacter.Get();
  // With the target gone, the agent keeps its last destination until the clock runs out.
  if (!target) return;
  bool listed = false;
  const AreaDetectCharacter* area = areaDetectCharacter.Get();
  // The flag, not the vector, tells whether the racer was found: a missing area yields the zero
  // point with `listed` still false.
  const Vector3 position = area ? area->GetPositionOfCharacter(target, &listed) : vec3::zero;
  if (!listed) {
    // The racer has left the area: the dog has no position to run to and goes back to
    // patrolling its ground (the chase clock keeps what it has counted).
    ChangeState(std::make_shared<PatrolStateDog>());
    return;
  }
  targetPositionNavMeshAgent = position;
  // A racer standing more than 1 from the navmesh is replaced by random points of the dog's
  // ground, so the dog keeps running there instead of stopping.
  SetAgentDestination(CheckAndSetNavMeshDestination(targetPositionNavMeshAgent));
}

void DogNavigation::OnRunExit() {
  // Whichever dog started the bark, a chase that ends stops it.
  if (SoundController* sound = SoundController::GetInstance())
    if (AudioSource* bark = sound->barkingSource.Get()) bark->Stop();
  isChaseCharacter = false;
}

void DogNavigation::OnIdleExecute() { ChangeAnimationState("Idle"); }

// --- contacts, switching --------------------------------------------------------------

void DogNavigation::OnTriggerEnter(Collider* other) {
  if (!other || !(other->CompareTag("Player") || other->CompareTag("Bot"))) return;
  Character* racer = CacheCollider::GetCharacter(other);
  // A racer already down or immune is ignored completely: the dog neither knocks it nor breaks off
  // its own chase.
  if (!racer || racer->isDead || racer->isImmortal) return;
  racer->ShowEmojiIconKnocked();
  racer->ChangeState(std::make_shared<KnockState>());
  ChangeState(std::make_shared<PatrolStateDog>());
  // Otherwise the next patrol step could draw the racer just knocked down. Doing it after the
  // change is early enough, since entering patrol does not query the area; only its execute step
  // does.
  if (AreaDetectCharacter* area = areaDetectCharacter.Get()) area->RemoveCharacterInListDetected(racer);
}

void DogNavigation::MeshViewChanged() {
  // Reads every renderer again rather than counting callbacks, so a repeated callback or a
  // destroyed part cannot throw the result off.
  bool inView = false;
  for (const Ref<Renderer>& r : meshes)
    if (const Renderer* mesh = r.Get(); mesh && mesh->IsVisible()) inView = true;
  // Several parts change in one pass: only the first in and the last out count.
  if (inView == meshesInView) return;
  meshesInView = inView;
  SetEnabled(inView);
}

Routine DogNavigation::DistanceDisable() {
  while (true) {
    // The difference is positive when the dog is ahead: 20 ahead gives 20 and switches it on, 50
    // behind gives -50 and switches it off. Without a player the switch is left alone.
    if (Transform* player = TrackDistance::PlayerTransform(this))
      SetEnabled(TrackDistance::InsideOpen(TF()->Position().z - player->Position().z));
    co_await WaitForSeconds{1.0f};
  }
}
