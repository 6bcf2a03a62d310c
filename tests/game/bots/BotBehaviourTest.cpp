// A bot over time on the first track: waiting for the race, the catch-up buff, pause, a
// knock-down, a spring pad, the finish, its destinations on the navmesh and the faults of
// a track or roster it cannot use.
#include <cmath>

#include "BotFixture.h"
#include "_InGame/Scripts/Bridges/BridgeSpring.h"
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "_InGame/Scripts/StateMachine/Character/DanceBeforeStartGameState.h"
#include "_InGame/Scripts/StateMachine/Character/FlyState.h"
#include "_InGame/Scripts/StateMachine/Character/IdleState.h"
#include "_InGame/Scripts/StateMachine/Character/KnockState.h"
#include "_InGame/Scripts/StateMachine/Character/RunState.h"
#include "_InGame/Scripts/StateMachine/Character/WinState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

using namespace engine;
using namespace bot_test;

namespace {

bool Near(const Vector3& a, const Vector3& b) { return vec3::Distance(a, b) < 1e-3f; }

template <class S>
bool In(const Character* c) {
  return std::dynamic_pointer_cast<S>(c->currentState) != nullptr;
}

TEST(BotStart, DancesWithoutMovingUntilThePlayStateThenRunsWithinHalfASecond) {
  BotScene s;
  BotNavigation* b = s.Bot();
  const Vector3 start = b->TF()->Position();
  s.h.StepSeconds(3.0);
  EXPECT_TRUE(In<DanceBeforeStartGameState>(b));
  EXPECT_LT(vec3::Distance(b->TF()->Position(), start), 0.05f);
  s.Race()->ChangeState(GameState::Play);
  s.h.StepSeconds(0.5 + 1.0 / 60);
  EXPECT_TRUE(In<RunState>(b));
  // Three bots, three different names, none left unused by them.
  CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance();
  EXPECT_EQ(roster->AvailableNameCount(), roster->ListNameCharacter().size() - 3);
  s.h.StepSeconds(1.0);
  EXPECT_GT(vec3::Distance(b->TF()->Position(), start), 1.0f);
}

struct BuffCase {
  const char* name;
  bool onScreen;
  float speed;
};

TEST(BotCatchUp, BehindThePlayerTheSpeedIsChosenOnceByWhereTheBotIsSeenThenSixAgain) {
  const BuffCase cases[] = {{"on screen", true, 6.0f}, {"off screen", false, 12.0f}};
  for (const BuffCase& c : cases) {
    SCOPED_TRACE(c.name);
    BotScene s;
    BotNavigation* b = s.Bot();
    Character* p = s.Player();
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    Transform* eye = camera->GetTransform();
    const Vector3 seen = eye->Position() + eye->Forward() * 15.0f;
    const Vector3 unseen = eye->Position() - eye->Forward() * 15.0f;
    b->TF()->SetPosition(c.onScreen ? seen : unseen);
    ASSERT_EQ(b->IsOnScreen(), c.onScreen);
    EXPECT_FALSE(b->isBuff);

    BotScene::Land(p, 1);
    s.h.Step();
    EXPECT_TRUE(b->isBuff);
    EXPECT_TRUE(b->isImmortal);
    EXPECT_FLOAT_EQ(b->snowBall->GetRollScale(), 0.3f);
    EXPECT_FLOAT_EQ(b->navMeshAgent->Speed(), c.speed);

    // Seen or not later, the speed stays what it was when the buff began.
    b->TF()->SetPosition(c.onScreen ? unseen : seen);
    s.h.Step();
    EXPECT_FLOAT_EQ(b->navMeshAgent->Speed(), c.speed);

    // On the player's ground (or past it) the buff ends at once.
    BotScene::Land(b, c.onScreen ? 1 : 2);
    s.h.Step();
    EXPECT_FALSE(b->isBuff);
    EXPECT_FALSE(b->isImmortal);
    EXPECT_FLOAT_EQ(b->snowBall->GetRollScale(), 0.2f);
    EXPECT_FLOAT_EQ(b->navMeshAgent->Speed(), 6.0f);
  }
}

TEST(BotCatchUp, ABotLevelWithOrAheadOfThePlayerHasNone) {
  BotScene s;
  BotNavigation* b = s.Bot();
  s.h.Step(5);
  EXPECT_FALSE(b->isBuff);
  BotScene::Land(b, 2);
  s.h.Step(5);
  EXPECT_FALSE(b->isBuff);
  // Until the first buff the ball grows at the level's rate.
  EXPECT_FLOAT_EQ(b->snowBall->GetRollScale(), 0.2f);
  EXPECT_FLOAT_EQ(b->navMeshAgent->Speed(), b->moveSpeed);
}

TEST(BotAttack, WindowsOpenAtEachCheckUnlessOneIsStillOpen) {
  BotScene s;
  BotNavigation* b = s.Bot();
  // A first check after 2 s; windows of 3 s, and 3 s between later checks.
  b->timeWaitAttackCharacter = 2;
  b->countTimeAttackCharacter = 0;
  b->minTimeAttackCharacter = b->maxTimeAttackCharacter = 3;
  const double t0 = Time::ElapsedDouble();
  auto stepTo = [&](double at) { s.h.StepUntil([&] { return Time::ElapsedDouble() - t0 >= at; }, 10.0); };
  stepTo(1.9);
  EXPECT_FALSE(b->isAttackPlayer);
  stepTo(2.1);
  EXPECT_TRUE(b->isAttackPlayer);
  // Bring the next check forward to 3 s, inside the open window: it opens no second one.
  stepTo(2.5);
  b->timeWaitAttackCharacter = 1;
  stepTo(4.9);
  EXPECT_TRUE(b->isAttackPlayer);
  stepTo(5.1);
  EXPECT_FALSE(b->isAttackPlayer);
  // The check after that, 3 s later at 6 s, opens the next window.
  stepTo(5.9);
  EXPECT_FALSE(b->isAttackPlayer);
  stepTo(6.1);
  EXPECT_TRUE(b->isAttackPlayer);
}

TEST(BotPause, ARunningBotStopsWithinAStepAndGoesOnWhenTheRaceDoes) {
  BotScene s;
  s.Race()->ChangeState(GameState::Play);
  BotNavigation* b = s.Bot();
  ASSERT_TRUE(s.h.StepUntil([&] { return vec3::Magnitude(b->navMeshAgent->Velocity()) > 3.0f; }, 5.0));
  // Moving, it faces where it goes.
  EXPECT_GT(glm::dot(b->TF()->Forward(), vec3::Normalized(b->navMeshAgent->Velocity())), 0.5f);

  s.Race()->ChangeState(GameState::Pause);
  s.h.Step();
  EXPECT_TRUE(b->navMeshAgent->IsStopped());
  const Vector3 held = b->TF()->Position();
  s.h.StepSeconds(2.0);
  EXPECT_TRUE(b->navMeshAgent->IsStopped());
  EXPECT_LT(vec3::Distance(b->TF()->Position(), held), 0.01f);

  s.Race()->ChangeState(GameState::Play);
  s.h.Step();
  EXPECT_FALSE(b->navMeshAgent->IsStopped());
  s.h.StepSeconds(1.0);
  EXPECT_GT(vec3::Distance(b->TF()->Position(), held), 1.0f);
}

TEST(BotKnock, AKnockedBotStandsWithItsAgentStoppedThenRunsOn) {
  BotScene s;
  s.Race()->ChangeState(GameState::Play);
  BotNavigation* b = s.Bot();
  s.h.StepSeconds(1.0);
  b->ChangeState(std::make_shared<KnockState>());
  EXPECT_TRUE(b->navMeshAgent->IsStopped());
  const Vector3 down = b->TF()->Position();
  s.h.StepSeconds(1.4);
  EXPECT_TRUE(b->isDead);
  EXPECT_LT(vec3::Distance(b->TF()->Position(), down), 0.01f);
  s.h.StepSeconds(0.2);
  EXPECT_TRUE(In<RunState>(b));
  EXPECT_FALSE(b->navMeshAgent->IsStopped());
  EXPECT_TRUE(BotScene::OnGroundArea(0, b->targetPositionNavMeshAgent));
}

TEST(BotSpring, OnThePadTheAgentIsOffAndTheBotHeldAtItsCentreUntilItLandsAndRunsOn) {
  BotScene s;
  s.Race()->ChangeState(GameState::Play);
  s.h.Step();
  BotNavigation* b = s.Bot();
  auto* spring = dynamic_cast<BridgeSpring*>(BotScene::LaneOf(0, AgentType::BlueBot));
  ASSERT_NE(spring, nullptr);
  spring->FillUpSnowRoadBridge(1.0f);
  const Vector3 centre = spring->SpringCenterTransform()->Position();
  b->TF()->SetPosition(centre + Vector3(0.3f, 0, -0.3f));
  b->OnTriggerEnter(BotScene::TriggerOf(spring));
  b->OnTriggerEnter(spring->SpringTransform()->GetGameObject()->GetComponent<Collider>());
  ASSERT_TRUE(b->isOnSpring);
  s.h.Step();
  EXPECT_FALSE(b->navMeshAgent->IsEnabled());
  EXPECT_TRUE(In<IdleState>(b));
  EXPECT_TRUE(Near(b->TF()->Position(), centre));
  s.h.StepSeconds(1.5);
  EXPECT_TRUE(Near(b->TF()->Position(), centre));
  EXPECT_TRUE(s.h.StepUntil([&] { return In<FlyState>(b); }, 1.0));
  EXPECT_FALSE(b->navMeshAgent->IsEnabled());
  ASSERT_TRUE(s.h.StepUntil([&] { return In<RunState>(b); }, 5.0));
  EXPECT_TRUE(b->navMeshAgent->IsEnabled());
  EXPECT_FALSE(b->navMeshAgent->IsStopped());
  EXPECT_TRUE(b->navMeshAgent->IsOnNavMesh());
  s.h.StepSeconds(0.5);
  EXPECT_EQ(b->CurrentGroundID, 1);
}

TEST(BotWin, AWinningBotKeepsFacingBackward) {
  BotScene s;
  BotNavigation* b = s.Bot();
  b->ChangeState(std::make_shared<WinState>());
  for (int i = 0; i < 3; ++i) {
    b->TF()->SetRotation(quat::LookRotation(vec3::right));
    s.h.Step();
    EXPECT_NEAR(glm::dot(b->TF()->Forward(), vec3::back), 1.0f, 1e-4f);
  }
}

TEST(BotDestination, APointNearTheMeshIsKeptAnUnreachableOneReplacedByPointsOfTheGround) {
  BotScene s;
  BotNavigation* b = s.Bot();
  BotScene::Land(b, 0);
  // Within 1 of the mesh: the point asked for itself, not the one found on the mesh.
  const Vector3 above(2.0f, 0.8f, 10.0f);
  EXPECT_TRUE(Near(b->CheckAndSetNavMeshDestination(above), above));
  // Far off the mesh: a random point of the bot's ground, tested in its turn.
  const Vector3 off(0.0f, 0.0f, -30.0f);
  const Vector3 got = b->CheckAndSetNavMeshDestination(off);
  EXPECT_TRUE(BotScene::OnGroundArea(0, got));
  EXPECT_TRUE(BotNavigation::IsPositionOnNavMesh(got, 1.0f, b->navMeshAgent->AreaMask()));
  // Another bot's lane is not in this bot's areas.
  const Vector3 yellowRoad = BotScene::LaneOf(0, AgentType::YellowBot)->TF()->Position() + Vector3(0, 0, 5);
  EXPECT_FALSE(BotNavigation::IsPositionOnNavMesh(yellowRoad, 1.0f, b->navMeshAgent->AreaMask()));
  EXPECT_TRUE(BotNavigation::IsPositionOnNavMesh(
      BotScene::LaneOf(0, AgentType::BlueBot)->TF()->Position() + Vector3(0, 0, 5), 1.0f, b->navMeshAgent->AreaMask()));
}

TEST(BotDestination, ThirtyFailedTestsGiveTheLastRandomPointUntestedAndOneWarning) {
  BotScene s;
  BotNavigation* b = s.Bot();
  BotScene::Land(b, 0);
  b->navMeshAgent->SetAreaMask(0);  // no area: nothing on the mesh is ever near
  Log::ClearCaptured();
  Random::InitState(99);
  const Vector3 got = b->CheckAndSetNavMeshDestination(Vector3(0, 0, 10));
  const float next = Random::Value();
  // Thirty random points, an x and a z each, were drawn: replay them.
  Random::InitState(99);
  Vector3 last;
  for (int i = 0; i < 30; ++i) last = BotScene::Ground(0)->GetRandomPositionOnGround(0.0f);
  EXPECT_TRUE(Near(got, last));
  EXPECT_FLOAT_EQ(Random::Value(), next);
  b->CheckAndSetNavMeshDestination(Vector3(0, 0, 10));
  EXPECT_EQ(Log::Count("no point of the navmesh near its target", LogLevel::Warning), 1u);
}

TEST(BotFaults, AGroundTheTrackDoesNotHaveSendsTheBotToItsFinishPointWithOneError) {
  BotScene s;
  s.Race()->ChangeState(GameState::Play);
  BotNavigation* b = s.Bot();
  Log::ClearCaptured();
  b->CurrentGroundID = 7;
  b->currentGroundType = GroundType::Middle;
  b->isDead = false;
  b->isOnGround = true;
  b->OnRunExecute();  // standing: stuck, and its ground is no ground
  const Vector3 finish = BotScene::Ground(3)->GetPositionFinishBot(AgentType::BlueBot);
  EXPECT_TRUE(Near(b->targetPositionNavMeshAgent, finish));
  b->snowBall->scaleValue = 5.9f;
  b->randomScaleSnowBallValue = 2.0f;
  b->OnRunExecute();  // ready to build, on a ground without its lane
  EXPECT_TRUE(Near(b->targetPositionNavMeshAgent, finish));
  EXPECT_EQ(Log::Count("the bot heads for its finish point", LogLevel::Error), 1u);

  // A lane that leads to no next ground: to the finish point as well.
  BotScene::Land(b, 2);
  s.Track()->dataGroundLevelModel.listDataGroundLevel.pop_back();  // the end ground goes
  BridgeBase* lane = BotScene::LaneOf(2, AgentType::BlueBot);
  b->OnTriggerEnter(BotScene::TriggerOf(lane));
  lane->FillUpSnowRoadBridge(1.0f);
  b->isOnGround = false;
  b->isOnSnowRoadBridge = true;
  b->isDead = true;
  const Vector3 kept = b->targetPositionNavMeshAgent;
  b->OnRunExecute();  // no next ground and no end ground: it keeps what it was doing
  EXPECT_TRUE(Near(b->targetPositionNavMeshAgent, kept));
}

TEST(BotFaults, ARaceWithoutAPlayerRacerWarnsOnceABotAndRunsOn) {
  Harness h;
  ASSERT_TRUE(h.LoadScene("Level_1"));
  Object::DestroyImmediate(h.Find("Player"));
  Log::ClearCaptured();
  h.Step();
  EXPECT_EQ(Log::Count("the race has no player racer", LogLevel::Warning), 3u);
  GamePlayManager::GetInstance()->ChangeState(GameState::Play);
  BotNavigation* b = h.Find<BotNavigation>("BlueBot");
  b->isAttackPlayer = true;
  EXPECT_FALSE(b->CheckStatusPlayerToAttackPlayer());
  const Vector3 start = b->TF()->Position();
  h.StepSeconds(5.0);
  EXPECT_GT(vec3::Distance(b->TF()->Position(), start), 1.0f);
  EXPECT_FALSE(b->isBuff);
  EXPECT_EQ(Log::Count("the race has no player racer", LogLevel::Warning), 3u);
}

}  // namespace
