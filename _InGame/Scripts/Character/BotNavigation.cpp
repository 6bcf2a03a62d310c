/*
 * Drives a bot racer with a navmesh agent. Update handles facing, the catch-up buff, rides and the
 * attack timer, while the run hook chooses where to go: after the player, to random points of the
 * ground, along the lane with a big enough ball, or to the finish. Two values steer that choice:
 * randomScaleSnowBallValue, the ball size above which the bot leaves for its lane, and
 * targetPositionNavMeshAgent, the point it was last sent to. Running starts once the race reaches
 * Play. During a ride the agent is off and new destinations are dropped.
 */
#include "_InGame/Scripts/Character/BotNavigation.h"

#include "_InGame/Scripts/Bridges/BridgeSlide.h"
#include "_InGame/Scripts/Bridges/BridgeSpring.h"
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "_InGame/Scripts/Controller/SnowGroundController.h"
#include "_InGame/Scripts/Ground/SnowGroundElement.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/SnowBall/SnowBallRoll.h"
#include "_InGame/Scripts/StateMachine/Character/IdleState.h"
#include "_InGame/Scripts/StateMachine/Character/RunState.h"
#include "_InGame/Scripts/StateMachine/Character/WinState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"

using namespace engine;

FL_REGISTER(BotNavigation, Character);
void BotNavigation::Reflect(FieldBuilder<BotNavigation>& f) {
  f.Field("navMeshAgent", &BotNavigation::navMeshAgent)
      .Field("minTimeAttackCharacter", &BotNavigation::minTimeAttackCharacter)
      .Field("maxTimeAttackCharacter", &BotNavigation::maxTimeAttackCharacter)
      .Field("minTimeWaitAttackCharacter", &BotNavigation::minTimeWaitAttackCharacter)
      .Field("maxTimeWaitAttackCharacter", &BotNavigation::maxTimeWaitAttackCharacter);
}

namespace {

// Squared agent speed under which a bot counts as standing.
constexpr float kStandingSqrSpeed = 0.1f;
// A ball this small is spent; rules on both sides of it are strict.
constexpr float kSpentBall = 0.1f;
// Both are distances in world units: closer than 0.3 to its target a bot picks another point,
// closer than 1 to its finish point it wins.
constexpr float kArrived = 0.3f;
constexpr float kAtFinish = 1.0f;

}  // namespace

// --- creation and start ---------------------------------------------------------------

void BotNavigation::Awake() {
  AssetDataManager* manager = AssetDataManager::GetInstance();
  if (SkinAssetData* skins = manager ? manager->SkinAssetData() : nullptr) {
    SetSkinCharacter(skins->GetRandomSkinCharacterForBotInGamePlay());
  } else {
    Log::Error("BotNavigation on '{}': no AssetDataManager with a skin table; the bot keeps its default model",
               GetGameObject()->Name());
  }
  Character::Awake();
  InitAttributesBot();
}

void BotNavigation::InitAttributesBot() {
  const SnowBallRoll* ball = snowBall.Get();
  // The bot leaves to build once its ball outgrows this size. The draw gives each bot its own
  // threshold, so they do not all leave at the same size.
  randomScaleSnowBallValue = Random::Range(2.0f, ball ? ball->ScaleMaxValue() : SnowBallRoll::kGrowthCap);
  if (NavMeshAgent* agent = navMeshAgent.Get()) {
    agent->SetSpeed(moveSpeed);
    agent->SetAcceleration(acceleration);
  } else if (!warnedNoAgent) {
    Log::Error("BotNavigation on '{}' has no navMeshAgent: the bot cannot move", GetGameObject()->Name());
    warnedNoAgent = true;
  }
}

void BotNavigation::Start() {
  Character::Start();
  timeWaitAttackCharacter = Random::Range(minTimeWaitAttackCharacter, maxTimeWaitAttackCharacter);
  CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance();
  // Without a player the buff and the attack are both skipped, as each tests this handle first.
  player = roster ? roster->GetCharaterPlayer() : nullptr;
  if (!player)
    Log::Warning("BotNavigation on '{}': the race has no player racer; the bot neither hunts nor catches up",
                 GetGameObject()->Name());
  if (roster) {
    const std::string name = roster->GetNameCharacter();
    if (Text* label = textNameCharacter.Get()) label->text = name;
  }
  StartCoroutine(IEWaitPlayState());
}

Routine BotNavigation::IEWaitPlayState() {
  while (true) {
    // The state is tested before the first wait, so a bot started during Play runs at once;
    // otherwise it follows the change to Play by up to half a second.
    if (const GamePlayManager* race = RaceState(); race && race->IsState(GameState::Play)) {
      ChangeState(std::make_shared<RunState>());
      co_return;
    }
    co_await WaitForSeconds{0.5f};
  }
}

// --- every frame ------------------------------------------------------------------------

void BotNavigation::Update() {
  Character::Update();
  const float dt = Time::DeltaTime();
  NavMeshAgent* agent = navMeshAgent.Get();

  // Facing follows the agent; standing, the speed keeps its last value for the ball.
  const Vector3 velocity = AgentVelocity();
  // The limit is on the squared speed, so anything up to about 0.32 units per second counts as
  // standing. It also keeps a zero velocity, which has no direction, away from LookRotation.
  if (vec3::SqrMagnitude(velocity) > kStandingSqrSpeed) {
    currentSpeed = vec3::Magnitude(velocity);
    TF()->SetRotation(quat::Slerp(TF()->Rotation(), quat::LookRotation(velocity), dt * rotateSpeed));
  }

  // Catch-up buff while behind the player's ground; its speed is chosen as it starts.
  if (const Character* p = player.Get()) {
    // isBuff makes each branch act once per change and not on every frame. A bot on ground 1 gets
    // the buff when the player reaches ground 2 and loses it on reaching ground 2 itself.
    // Immortality and the ball's buff status switch together with it.
    if (CurrentGroundID < p->CurrentGroundID && !isBuff) {
      isBuff = true;
      isImmortal = true;
      if (SnowBallRoll* ball = snowBall.Get()) ball->SetBuffStatus(true);
      if (agent) agent->SetSpeed(IsOnScreen() ? kBuffSpeedOnScreen : kBuffSpeedOffScreen);
    } else if (CurrentGroundID >= p->CurrentGroundID && isBuff) {
      isBuff = false;
      isImmortal = false;
      if (SnowBallRoll* ball = snowBall.Get()) ball->SetBuffStatus(false);
      if (agent) agent->SetSpeed(kSpeedAfterBuff);
    }
  }

  // Waiting on a spring pad: held at its centre, agent off, until the flight starts.
  if (isOnSpring) {
    // An agent left on would go on steering the bot while the code below holds it on the pad.
    // ResetNavmeshWhenSpringOrSlide undoes both calls.
    if (agent && agent->IsEnabled()) {
      agent->SetIsStopped(true);
      agent->SetEnabled(false);
    }
    if (const BridgeSpring* spring = bridgeSpring.Get(); spring && spring->SpringCenterTransform()) {
      const Vector3 centre = spring->SpringCenterTransform()->Position();
      if (TF()->Position() != centre) TF()->SetPosition(centre);
    }
    ChangeState(std::make_shared<IdleState>());
  }
  if (isOnSkiing && agent && agent->IsEnabled()) {
    agent->SetIsStopped(true);
    agent->SetEnabled(false);
  }

  countTimeAttackCharacter += dt;
  if (countTimeAttackCharacter >= timeWaitAttackCharacter) {
    timeWaitAttackCharacter = Random::Range(minTimeAttackCharacter, maxTimeAttackCharacter);
    countTimeAttackCharacter = 0;
    // With two routines at once, the first to finish would end the other's attack window, so none
    // is started while one is open.
    if (!isAttackPlayer) StartCoroutine(IECountimeAttackCharacter());
  }
}

Routine BotNavigation::IECountimeAttackCharacter() {
  isAttackPlayer = true;
  // The flag only permits an attack during this time; CheckStatusPlayerToAttackPlayer still
  // compares grounds and ball sizes at each step.
  co_await WaitForSeconds{Random::Range(minTimeAttackCharacter, maxTimeAttackCharacter)};
  isAttackPlayer = false;
}

// --- state hooks ------------------------------------------------------------------------

void BotNavigation::OnRunEnter() {
  // The next step finds the agent standing and picks a point of the ground.
  HeadFor(TF()->Position());
}

// The checks run in a fixed order. The end-ground and attack branches return early; the later ones
// can replace a destination set earlier in the same step, so moving a check changes where the bot
// goes.
void BotNavigation::OnRunExecute() {
  Character::OnRunExecute();
  if (currentGroundType == GroundType::None) return;

  NavMeshAgent* agent = navMeshAgent.Get();
  const GamePlayManager* race = RaceState();
  const bool paused = race && race->IsState(GameState::Pause);
  if (agent) {
    if (paused && !agent->IsStopped()) {
      agent->SetIsStopped(true);
      return;
    }
    // This also releases a stop set elsewhere, so outside a pause a running bot does not stay
    // stopped past its next step.
    if (!paused && agent->IsStopped()) agent->SetIsStopped(false);
  }

  const Vector3 position = TF()->Position();
  if (currentGroundType == GroundType::End) {
    Vector3 finish;
    if (!FinishPoint(finish)) return;
    targetPositionNavMeshAgent = finish;
    if (vec3::Distance(position, finish) < kAtFinish) {
      StopAgent(true);
      ChangeState(std::make_shared<WinState>());
    }
    HeadFor(finish);
    return;
  }

  const SnowBallRoll* ball = snowBall.Get();
  const float size = ball ? ball->GetSnowBallScaleValue() : 0.0f;
  const float maxSize = ball ? ball->ScaleMaxValue() : SnowBallRoll::kGrowthCap;

  // Stuck.
  if (vec3::SqrMagnitude(AgentVelocity()) < kStandingSqrSpeed && (isOnGround || isOnSnowRoadBridge) && !isDead)
    HeadForRandomPointOfCurrentGround();
  if (CheckStatusPlayerToAttackPlayer()) {
    // player cannot be null here, because the check returns false without one. The return keeps
    // the snow and lane rules below from replacing this target.
    HeadFor(player->TF()->Position());
    return;
  }
  if (vec3::Distance(position, targetPositionNavMeshAgent) < kArrived) HeadForRandomPointOfCurrentGround();
  // Ready to build the lane.
  if (size > randomScaleSnowBallValue && isOnGround) {
    Vector3 laneEnd;
    // The lane end is set without sampling, because HeadFor could swap a point off the navmesh for
    // a random one of the ground.
    if (LaneEndOfCurrentGround(laneEnd)) HeadStraightFor(laneEnd);
  }

  const BridgeBase* lane = bridgeBase.Get();
  if (!lane) return;
  // Ran dry on a lane still closed: collect what is left to build, and a little more.
  if (size < kSpentBall && isOnSnowRoadBridge && !lane->IsOpenBridge()) {
    const float remain = lane->GetRemainValueSnowBallToMaxScale();
    remainScaleValueToFillUpMaxScaleValue = remain;
    // With a maximum size of 5, a remainder of 6 is cut to 4, while a remainder of 3 gives 3.5 to
    // 3.7. Either way the threshold stays below the maximum (at most 4.7 here), so a ball that
    // grows fully can pass the strict size test and the bot goes back to its lane.
    randomScaleSnowBallValue = remain > maxSize - 1 ? maxSize - 1 : remain + Random::Range(0.5f, 0.7f);
    HeadForRandomPointOfCurrentGround();
  }
  // The lane is open: on to the ride at its end, or over it to the next ground.
  if (size > kSpentBall && isOnSnowRoadBridge && lane->IsOpenBridge()) {
    ShowEmojiIconKnock();
    // On a spring or slide lane the bot goes to the far-end mark and the ride takes it on; a plain
    // lane is crossed by heading for a point of the next ground.
    if (bridgeSpring || bridgeSlide) {
      Vector3 laneEnd;
      if (LaneEndOfCurrentGround(laneEnd)) HeadStraightFor(laneEnd);
    } else {
      Vector3 next;
      if (!RandomPointOfGround(CurrentGroundID + 1, next)) return;
      // Draws a new threshold for the next ground, replacing the one that may have been fitted to
      // the rest of this lane.
      randomScaleSnowBallValue = Random::Range(2.0f, maxSize);
      HeadFor(next);
    }
  }
}

void BotNavigation::OnKnockEnter() {
  Character::OnKnockEnter();
  StopAgent(true);
}

void BotNavigation::OnKnockExit() {
  Character::OnKnockExit();
  StopAgent(false);
  // The bot takes a new point after a knock instead of resuming the old target. The agent is
  // released first, so it can set off at once.
  HeadForRandomPointOfCurrentGround();
}

void BotNavigation::OnWinExecute() {
  Character::OnWinExecute();
  // Faces world -z, back along the lanes, whose barriers are pushed toward +z as they fill.
  const Quaternion backward = quat::LookRotation(vec3::back);
  if (TF()->Rotation() != backward) TF()->SetRotation(backward);
}

// Clear isOnSpring and isOnSkiing before calling this, or by the next Update: while either is set,
// Update switches the agent off again.
void BotNavigation::ResetNavmeshWhenSpringOrSlide() {
  if (NavMeshAgent* agent = navMeshAgent.Get()) {
    agent->SetEnabled(true);
    agent->SetIsStopped(false);
  }
}

// --- attack -----------------------------------------------------------------------------

bool BotNavigation::CheckStatusPlayerToAttackPlayer() const {
  const Character* p = player.Get();
  if (!isAttackPlayer || !p) return false;
  const SnowBallRoll* theirs = p->GetSnowBallComponent();
  const SnowBallRoll* mine = snowBall.Get();
  if (!theirs || !mine) return false;
  // Both must be on the same ground, and the player's ball must be strictly smaller: 1.5 against
  // the bot's 2.0 is attacked, 2.0 against 2.0 is not.
  return p->CurrentGroundID == CurrentGroundID && p->isOnGround && isOnGround && !p->isDead && !p->isImmortal &&
         theirs->GetSnowBallScaleValue() < mine->GetSnowBallScaleValue();
}

// --- destinations -----------------------------------------------------------------------

Vector3 BotNavigation::CheckAndSetNavMeshDestination(Vector3 targetPosition) {
  const NavMeshAgent* agent = navMeshAgent.Get();
  const int areas = agent ? agent->AreaMask() : NavMesh::AllAreas;
  Vector3 candidate = targetPosition;
  // The first try tests the target itself, later ones test random points of the current ground.
  // When all tries fail, the last point drawn is returned untested, and SetAgentDestination deals
  // with a refusal.
  for (int i = 0; i < kDestinationTries; ++i) {
    if (IsPositionOnNavMesh(candidate, kDestinationMaxDistance, areas)) return candidate;
    Vector3 random;
    if (!RandomPointOfGround(CurrentGroundID, random)) return candidate;
    candidate = random;
  }
  if (!warnedNoNavPoint)
    Log::Warning("BotNavigation on '{}': no point of the navmesh near its target after {} tries",
                 GetGameObject()->Name(), kDestinationTries);
  warnedNoNavPoint = true;
  return candidate;
}

bool BotNavigation::IsPositionOnNavMesh(const Vector3& position, float maxDistance, int layermask) {
  NavMeshHit hit;
  return NavMesh::SamplePosition(position, hit, maxDistance, layermask);
}

// The target keeps the point that was asked for, while the agent may be sent to a substitute found
// by sampling.
void BotNavigation::HeadFor(const Vector3& p) {
  targetPositionNavMeshAgent = p;
  SetAgentDestination(CheckAndSetNavMeshDestination(p));
}

void BotNavigation::HeadStraightFor(const Vector3& p) {
  targetPositionNavMeshAgent = p;
  SetAgentDestination(p);
}

void BotNavigation::HeadForRandomPointOfCurrentGround() {
  Vector3 point;
  if (RandomPointOfGround(CurrentGroundID, point)) HeadFor(point);
}

void BotNavigation::SetAgentDestination(const Vector3& destination) {
  NavMeshAgent* agent = navMeshAgent.Get();
  // Off during a ride: the ride's end gives it a destination again.
  if (!agent || !agent->IsActiveAndEnabled()) return;
  if (agent->SetDestination(destination)) return;
  if (!warnedDestination)
    Log::Warning(
        "BotNavigation on '{}': the navmesh refused a destination near ({}, {}, {}); the bot keeps its last one",
        GetGameObject()->Name(), destination.x, destination.y, destination.z);
  warnedDestination = true;
}

bool BotNavigation::RandomPointOfGround(int groundId, Vector3& out) {
  const SnowGroundController* track = SnowGroundController::GetInstance();
  if (const SnowGroundElement* ground = track ? track->GetSnowGroundByGroundID(groundId) : nullptr) {
    // The height passed in is that of the last target, so a target must be set before the first
    // call; OnRunEnter does that with the bot's own position.
    out = ground->GetRandomPositionOnGround(targetPositionNavMeshAgent.y);
    return true;
  }
  if (!warnedGround)
    Log::Error("BotNavigation on '{}': the track has no ground {}; the bot heads for its finish point",
               GetGameObject()->Name(), groundId);
  // LaneEndOfCurrentGround shares this flag, so a bot logs only the first of the two failures.
  warnedGround = true;
  return FinishPoint(out);
}

bool BotNavigation::LaneEndOfCurrentGround(Vector3& out) {
  const SnowGroundController* track = SnowGroundController::GetInstance();
  // The lane is looked up by ground and agentType, so the bot heads for its own lane and not
  // another racer's.
  const BridgeBase* lane = track ? track->GetBridgeOfGround(CurrentGroundID, agentType) : nullptr;
  if (lane && lane->LastPositionBridge()) {
    out = lane->LastPositionBridge()->Position();
    return true;
  }
  if (!warnedGround)
    Log::Error(
        "BotNavigation on '{}': ground {} has no lane of its own with a far-end mark; the bot heads for its "
        "finish point",
        GetGameObject()->Name(), CurrentGroundID);
  warnedGround = true;
  return FinishPoint(out);
}

bool BotNavigation::FinishPoint(Vector3& out) {
  const SnowGroundController* track = SnowGroundController::GetInstance();
  const SnowGroundElement* end = track ? track->GetSnowGroundEnd() : nullptr;
  // `out` is left untouched here, so callers must test the result before using the point.
  if (!end) return false;
  out = end->GetPositionFinishBot(agentType);
  return true;
}

Vector3 BotNavigation::AgentVelocity() const {
  const NavMeshAgent* agent = navMeshAgent.Get();
  // A bot without an agent reads as standing still.
  return agent ? agent->Velocity() : Vector3(0.0f);
}

void BotNavigation::StopAgent(bool stopped) {
  if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetIsStopped(stopped);
}
