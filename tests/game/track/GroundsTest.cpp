// The track registry: ground ids in list order, lanes rebuilt from their holders, and
// the lookups of the grounds and their marks.
#include "TrackFixture.h"

using namespace engine;

namespace {

// The grounds, lanes and registry are built by hand in an empty scene, and all of it is in place
// before the single step. Ids and lane lists are read only after that step.
TEST(Grounds, IdsFollowTheListAndLanesAreRebuiltFromActiveOnesInHierarchyOrder) {
  HarnessOptions o;
  o.assetDir = FROSTLANE_TEST_DATA "/track/assets";
  Harness h(o);
  ASSERT_TRUE(h.LoadScene("Empty"));
  // Two grounds listed in the reverse of their order in the scene.
  auto* first = GameObject::Create("First")->AddComponent<SnowGroundElement>();
  auto* second = GameObject::Create("Second")->AddComponent<SnowGroundElement>();
  GameObject* holder = GameObject::Create("Holder");
  // A lane's own transform doubles as its last position, so wherever a lane is placed below is
  // what the position lookup should return for it.
  auto lane = [&](const char* name, AgentType a, Transform* parent) {
    auto* b = GameObject::Create(name, parent)->AddComponent<BridgeBase>();
    b->agentType = a;
    b->lastPositionBridge = b->GetTransform();
    return b;
  };
  BridgeBase* bot = lane("Bot", AgentType::BlueBot, holder->GetTransform());
  // Parented to the bot lane instead of the holder, so the rebuild has to search below direct
  // children. Depth first gives Bot, Player, PlayerAgain; level by level would give Bot,
  // PlayerAgain, Player.
  BridgeBase* player = lane("Player", AgentType::Player, bot->GetTransform());
  BridgeBase* again = lane("PlayerAgain", AgentType::Player, holder->GetTransform());
  BridgeBase* hidden = lane("Hidden", AgentType::GreenBot, holder->GetTransform());
  // Different positions for the two Player lanes show which of them answered the lookup.
  player->GetTransform()->SetPosition({1, 2, 3});
  again->GetTransform()->SetPosition({9, 9, 9});
  hidden->GetGameObject()->SetActive(false);

  GameObject* registry = GameObject::Create("Registry");
  auto* track = registry->AddComponent<SnowGroundController>();
  DataGroundLevel stale;
  // The old record files the hidden lane under YellowBot although the lane itself says GreenBot.
  // If the rebuild appended to the list instead of replacing it, the size would be 4.
  stale.listDataBridgeLevel.push_back({AgentType::YellowBot, Ref<BridgeBase>(hidden)});
  DataGroundLevel secondEntry, firstEntry;
  secondEntry.snowGround = second;
  secondEntry.groundObtainBridgeObject = holder;
  secondEntry.listDataBridgeLevel = stale.listDataBridgeLevel;
  firstEntry.snowGround = first;
  // The entries are copied into the registry, so the checks read the registry's list and not these
  // locals. The ground named second is at index 0, and the entry at index 1 has no holder.
  track->dataGroundLevelModel.listDataGroundLevel = {secondEntry, firstEntry};
  EXPECT_EQ(first->GetGroundID(), 0);  // before the registry's start every ground reads 0
  h.Step();

  EXPECT_EQ(SnowGroundController::GetInstance(), track);
  EXPECT_EQ(second->GetGroundID(), 0);
  // This is the telling id check: 0 is also what an unassigned ground reads, while 1 can only come
  // from the place in the list.
  EXPECT_EQ(first->GetGroundID(), 1);
  EXPECT_EQ(track->GetSnowGroundByGroundID(1), first);
  EXPECT_EQ(track->GetSnowGroundByGroundID(2), nullptr);
  const auto& lanes = track->dataGroundLevelModel.listDataGroundLevel[0].listDataBridgeLevel;
  ASSERT_EQ(lanes.size(), 3u);  // the stale record went, the hidden lane is skipped
  EXPECT_EQ(lanes[0].bridge.Get(), bot);
  EXPECT_EQ(lanes[1].bridge.Get(), player);  // the bot lane's child comes before its sibling
  EXPECT_EQ(lanes[2].bridge.Get(), again);
  // Two lanes of one racer: the first in hierarchy order answers.
  EXPECT_EQ(track->GetLastPositionBridgeOfCurrentGround(0, AgentType::Player), Vector3(1, 2, 3));
  // A hidden lane cannot be found; asking is reported, not fatal.
  EXPECT_EQ(track->GetLastPositionBridgeOfCurrentGround(0, AgentType::GreenBot), Vector3(0.0f));
  EXPECT_TRUE(h.LogContains("ground 0 has no lane", LogLevel::Error));

  // A second registry in the scene removes itself.
  GameObject* copy = GameObject::Create("Copy");
  copy->AddComponent<SnowGroundController>();
  // No step runs in between, so the duplicate is already gone when AddComponent returns, and its
  // result is not kept.
  EXPECT_FALSE(copy->IsAlive());
  EXPECT_EQ(SnowGroundController::GetInstance(), track);
}

TEST_F(TrackTest, TheFirstTrackHasItsGroundsInOrderWithFourLanesEach) {
  EXPECT_EQ(Track()->GetSnowGroundStart(), Ground(0));
  EXPECT_EQ(Track()->GetSnowGroundEnd(), Ground(3));
  EXPECT_EQ(Ground(1)->GetGroundType(), GroundType::Middle);
  int springs = 0, slides = 0;
  // Only grounds 0 to 2 are checked for lanes. The id serves both as list index and as lookup key,
  // which works because ids follow list order.
  for (int id = 0; id < 3; ++id) {
    const auto& lanes = Track()->dataGroundLevelModel.listDataGroundLevel[id].listDataBridgeLevel;
    ASSERT_EQ(lanes.size(), 4u);
    for (const DataBridgeLevel& l : lanes) {
      // Each comparison adds 0 or 1, and a plain lane adds to neither count.
      springs += dynamic_cast<BridgeSpring*>(l.bridge.Get()) != nullptr;
      slides += dynamic_cast<BridgeSlide*>(l.bridge.Get()) != nullptr;
      const float x = l.bridge->TF()->Position().x;
      EXPECT_TRUE(x >= -7 && x <= 7);
      // The track runs toward larger z, so a lane has to end strictly beyond its own origin.
      EXPECT_GT(Track()->GetLastPositionBridgeOfCurrentGround(id, l.agentType).z, l.bridge->TF()->Position().z);
    }
  }
  EXPECT_GE(springs, 3);
  EXPECT_GE(slides, 3);
}

TEST_F(TrackTest, FinishPointsByAgentAndRandomPointsWithinTheCorners) {
  SnowGroundElement* end = Ground(3);
  // Only the three bots have marks of their own; the player and agents that are no racers fall
  // back to the gate.
  const std::pair<AgentType, const char*> cases[] = {{AgentType::BlueBot, "FinishBlue"},
                                                     {AgentType::GreenBot, "FinishGreen"},
                                                     {AgentType::YellowBot, "FinishYellow"},
                                                     {AgentType::Player, "Gate"},
                                                     {AgentType::None, "Gate"},
                                                     {AgentType::Dog, "Gate"}};
  for (auto [agent, mark] : cases)
    EXPECT_EQ(end->GetPositionFinishBot(agent), h.Find(std::string("Ground_3_End/") + mark)->GetTransform()->Position())
        << mark;
  // Corners 0 and 2 are taken as diagonal opposites, so they bound the ground in x and z. Min and
  // max keep the check independent of which one has the larger coordinate.
  const Vector3 a = end->ListCornerOfGround()[0]->Position(), b = end->ListCornerOfGround()[2]->Position();
  for (int i = 0; i < 200; ++i) {
    const Vector3 p = end->GetRandomPositionOnGround(1.25f);
    EXPECT_TRUE(p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x));
    EXPECT_TRUE(p.z >= std::min(a.z, b.z) && p.z <= std::max(a.z, b.z));
    // The height is passed through untouched, and 1.25 is exact in binary, so plain equality
    // holds.
    EXPECT_EQ(p.y, 1.25f);
  }
}

}  // namespace
