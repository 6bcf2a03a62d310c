// Each track's navmesh (every track of the level table) as each bot's agent walks it: from the middle of every ground
// to the start of its own lane and on to the lane's far end (the spring pad, the slide's
// start or the next ground), and on the end ground to its finish point; and never into
// another racer's lane.
#include "BotFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace bot_test;

namespace {

bool Reaches(BotScene& s, NavMeshAgent* agent, const Vector3& target) {
  if (!agent->SetDestination(target)) return false;
  return s.h.StepUntil(
      [&] {
        const Vector3 d = agent->GetTransform()->Position() - target;
        return d.x * d.x + d.z * d.z < 0.6f * 0.6f;
      },
      20.0);
}

class TrackNavMesh : public LevelTableTest {};

TEST_P(TrackNavMesh, EveryBotReachesEachOfItsLaneStartsLaneEndsAndItsFinishPoint) {
  const std::string scene = scene_;
  for (const char* name : {"BlueBot", "GreenBot", "YellowBot"}) {
    SCOPED_TRACE(scene + " " + name);
    BotScene s(scene);
    // Only the mesh is looked at here: no dog knocks the walker down on its way.
    for (GameObject* dog : GameObject::FindGameObjectsWithTag("Dog")) dog->SetActive(false);
    BotNavigation* b = s.Bot(name);
    // The agent alone walks: the bot's own decisions stay out of it.
    b->SetEnabled(false);
    NavMeshAgent* agent = b->navMeshAgent.Get();
    agent->SetSpeed(12);
    const int grounds = int(BotScene::Track()->dataGroundLevelModel.listDataGroundLevel.size());
    for (int g = 0; g + 1 < grounds; ++g) {
      SCOPED_TRACE(g);
      BridgeBase* lane = BotScene::LaneOf(g, b->GetAgentType());
      ASSERT_NE(lane, nullptr);
      lane->FillUpSnowRoadBridge(1.0f);  // open: its barrier is gone
      ASSERT_TRUE(agent->Warp(BotScene::Ground(g)->TF()->Position()));
      EXPECT_TRUE(Reaches(s, agent, lane->TF()->Position() - Vector3(0, 0, 1))) << "lane start";
      EXPECT_TRUE(Reaches(s, agent, lane->LastPositionBridge()->Position())) << "lane end";
      // No ride: the next ground is walked from its middle.
      b->StopAllCoroutines();
      b->isOnSpring = false;
    }
    SnowGroundElement* end = BotScene::Track()->GetSnowGroundEnd();
    ASSERT_TRUE(agent->Warp(end->TF()->Position() - Vector3(0, 0, 10)));
    EXPECT_TRUE(Reaches(s, agent, end->GetPositionFinishBot(b->GetAgentType()))) << "finish point";
  }
}

INSTANTIATE_TEST_SUITE_P(LevelTable, TrackNavMesh, ::testing::Range(1, kLevels + 1), LevelTableTest::Name);

TEST(BotNavMesh, ABotsAgentCannotStepOntoAnotherRacersLane) {
  BotScene s;
  BotNavigation* b = s.Bot("BlueBot");
  b->SetEnabled(false);
  NavMeshAgent* agent = b->navMeshAgent.Get();
  for (AgentType other : {AgentType::Player, AgentType::GreenBot, AgentType::YellowBot}) {
    BridgeBase* lane = BotScene::LaneOf(2, other);  // their lanes of every kind lie on ground 0 to 2
    lane->FillUpSnowRoadBridge(1.0f);
    ASSERT_TRUE(agent->Warp(BotScene::Ground(2)->TF()->Position()));
    const Vector3 onTheirRoad = lane->TF()->Position() + Vector3(0, 0, 4);
    agent->SetDestination(onTheirRoad);
    s.h.StepSeconds(6.0);
    // Past the ground's edge it can only be on its own lane.
    const Vector3 at = agent->GetTransform()->Position();
    if (at.z > lane->TF()->Position().z + 0.5f)
      EXPECT_NEAR(at.x, BotScene::LaneOf(2, AgentType::BlueBot)->TF()->Position().x, 1.3f) << int(other);
  }
}

}  // namespace
