#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

enum class Mover_ { Static, Kinematic, Dynamic };

struct PassCase {
  const char* name;
  Mover_ mover;
  bool moverTrigger;
  bool gateTrigger;
  const char* expected;  // prefix of the callbacks both sides get; empty: none
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

// A ball crosses a 2-unit gate at 5 units per second, in from one side and out the other.
class PassThrough : public ::testing::TestWithParam<PassCase> {
 protected:
  Harness h{PhysicsAssets()};
};

TEST_P(PassThrough, EachSideHearsOneEntryStaysAndOneExit) {
  const PassCase& c = GetParam();
  ASSERT_TRUE(h.LoadScene("Empty"));
  GameObject* gate = MakeBox("Gate", {0, 0, 0}, {2, 2, 2}, c.gateTrigger);
  auto* gateLog = gate->AddComponent<ContactLog>();
  GameObject* ball = MakeSphere("Ball", {-4, 0, 0}, 0.5f, c.moverTrigger);
  auto* ballLog = ball->AddComponent<ContactLog>();
  if (c.mover == Mover_::Dynamic)
    AddBody(ball, false)->SetVelocity({5, 0, 0});
  else {
    if (c.mover == Mover_::Kinematic) AddBody(ball, true);
    ball->AddComponent<Mover>()->velocity = {5, 0, 0};
  }
  h.StepSeconds(2.0);
  ASSERT_GT(ball->GetTransform()->Position().x, 5.0f);

  const std::string prefix = c.expected;
  for (ContactLog* log : {gateLog, ballLog}) {
    const std::string other = log == gateLog ? "Ball" : "Gate";
    if (prefix.empty()) {
      EXPECT_TRUE(log->entries.empty()) << log->GetGameObject()->Name();
      continue;
    }
    ASSERT_FALSE(log->entries.empty()) << log->GetGameObject()->Name();
    EXPECT_EQ(log->entries.front(), prefix + "Enter:" + other);
    EXPECT_EQ(log->entries.back(), prefix + "Exit:" + other);
    EXPECT_EQ(log->Count(prefix + "Enter:" + other), 1);
    EXPECT_EQ(log->Count(prefix + "Exit:" + other), 1);
    // Overlapping over about 3 units at 5 per second: some 30 steps of 0.02 s.
    EXPECT_GT(log->Count(prefix + "Stay:" + other), 20);
    EXPECT_EQ(static_cast<int>(log->entries.size()), log->CountPrefix(prefix));
  }
  EXPECT_EQ(PhysicsWorld::Current()->TouchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, PassThrough,
    ::testing::Values(PassCase{"DynamicBodyIntoTrigger", Mover_::Dynamic, false, true, "Trigger"},
                      PassCase{"KinematicBodyIntoTrigger", Mover_::Kinematic, false, true, "Trigger"},
                      PassCase{"TriggerAgainstTrigger", Mover_::Kinematic, true, true, "Trigger"},
                      PassCase{"DynamicTriggerThroughSolid", Mover_::Dynamic, true, false, "Trigger"},
                      PassCase{"KinematicAgainstStaticSolid", Mover_::Kinematic, false, false, "Collision"},
                      PassCase{"StaticsNeverReport", Mover_::Static, true, true, ""}),
    [](const ::testing::TestParamInfo<PassCase>& i) { return std::string(i.param.name); });

class Contacts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.LoadScene("Empty")); }
  Harness h{PhysicsAssets()};
};

TEST_F(Contacts, AChildColliderReportsToItsObjectAndToItsBodysObjectOnce) {
  GameObject* gate = MakeBox("Gate", {0, 0, 0}, {2, 2, 2}, true);
  auto* gateLog = gate->AddComponent<ContactLog>();
  GameObject* cart = MakeBox("Cart", {-4, 0, 0}, {0.5f, 0.5f, 0.5f});
  AddBody(cart, true);
  cart->AddComponent<Mover>()->velocity = {5, 0, 0};
  auto* cartLog = cart->AddComponent<ContactLog>();
  GameObject* ball = MakeSphere("Ball", {-4, 0, 0}, 0.4f, true);
  ball->GetTransform()->SetParent(cart->GetTransform());
  auto* ballLog = ball->AddComponent<ContactLog>();

  h.StepSeconds(2.0);
  // The cart hears of its own box and of its child's ball, each once.
  EXPECT_EQ(cartLog->Count("TriggerEnter:Gate"), 2);
  EXPECT_EQ(cartLog->Count("TriggerExit:Gate"), 2);
  EXPECT_EQ(ballLog->Count("TriggerEnter:Gate"), 1);
  EXPECT_EQ(ballLog->Count("TriggerExit:Gate"), 1);
  EXPECT_EQ(gateLog->Count("TriggerEnter:Cart"), 1);
  EXPECT_EQ(gateLog->Count("TriggerEnter:Ball"), 1);
  EXPECT_EQ(ballLog->Count("TriggerStay:Gate"), gateLog->Count("TriggerStay:Ball"));
  ASSERT_NE(ball->GetComponent<SphereCollider>()->AttachedRigidbody(), nullptr);
  EXPECT_EQ(ball->GetComponent<SphereCollider>()->AttachedRigidbody()->GetGameObject(), cart);
}

TEST_F(Contacts, ASwitchedOffColliderGetsItsExitsAfterTheDelivery) {
  GameObject* a = MakeBox("A", {0, 0, 0}, {2, 2, 2}, true);
  auto* aLog = a->AddComponent<ContactLog>();
  GameObject* b = MakeBox("B", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* probe = MakeSphere("P", {0, 0, 0}, 0.5f, true);
  AddBody(probe, true);
  auto* log = probe->AddComponent<ContactLog>();
  auto* aCollider = a->GetComponent<BoxCollider>();
  log->onEntry = [&](const std::string& e) {
    if (e == "TriggerEnter:A") aCollider->SetEnabled(false);
  };

  h.StepUntil([&] { return !log->entries.empty(); }, 1.0);
  // The step's events all arrive; the exit of the switched-off collider comes after them.
  EXPECT_EQ(log->entries, (std::vector<std::string>{"TriggerEnter:A", "TriggerEnter:B", "TriggerExit:A"}));
  EXPECT_EQ(aLog->entries, (std::vector<std::string>{"TriggerEnter:P", "TriggerExit:P"}));

  log->entries.clear();
  log->onEntry = nullptr;
  h.StepSeconds(0.1);
  EXPECT_EQ(log->Count("TriggerStay:B"), log->CountPrefix(""));
  EXPECT_GT(log->Count("TriggerStay:B"), 0);

  // Back on, it is entered anew.
  aCollider->SetEnabled(true);
  h.StepSeconds(0.05);
  EXPECT_EQ(log->Count("TriggerEnter:A"), 1);
  (void)b;
}

TEST_F(Contacts, DestroyedCollidersEndTheirContacts) {
  GameObject* probe = MakeSphere("P", {0, 0, 0}, 0.5f, true);
  AddBody(probe, true);
  auto* log = probe->AddComponent<ContactLog>();
  GameObject* now = MakeBox("Now", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* later = MakeBox("Later", {0, 0, 0}, {2, 2, 2}, true);
  Ref<GameObject> nowRef = now;
  // Destroyed at once inside a callback: the entry is the last the probe hears of it.
  log->onEntry = [&](const std::string& e) {
    if (e == "TriggerEnter:Now") Object::DestroyImmediate(nowRef.Get());
  };
  h.StepUntil([&] { return !log->entries.empty(); }, 1.0);
  EXPECT_EQ(log->entries, (std::vector<std::string>{"TriggerEnter:Now", "TriggerEnter:Later", "TriggerExit:Now"}));

  // Destroyed at the end of a frame: the exit arrives then.
  log->entries.clear();
  log->onEntry = nullptr;
  h.Step();
  Object::Destroy(later);
  log->entries.clear();
  h.Step();
  EXPECT_EQ(log->Count("TriggerExit:Later"), 1);
  log->entries.clear();
  h.StepSeconds(0.2);
  EXPECT_TRUE(log->entries.empty());
  EXPECT_EQ(PhysicsWorld::Current()->TouchingPairCount(), 0u);
}

TEST_F(Contacts, ExitsComeBeforeEntriesWithinAStep) {
  // Two touching gates: the ball leaves the first and enters the second in one step.
  MakeBox("First", {0, 0, 0}, {2, 2, 2}, true);
  MakeBox("Second", {2, 0, 0}, {2, 2, 2}, true);
  GameObject* ball = MakeSphere("Ball", {0.6f, 0, 0}, 0.1f, true);
  AddBody(ball, true);
  auto* log = ball->AddComponent<ContactLog>();
  h.StepSeconds(0.1);
  log->entries.clear();
  ball->GetTransform()->SetPosition({1.4f, 0, 0});
  h.StepSeconds(0.03);
  ASSERT_GE(log->entries.size(), 2u);
  EXPECT_EQ(log->entries[0], "TriggerExit:First");
  EXPECT_EQ(log->entries[1], "TriggerEnter:Second");
}

TEST_F(Contacts, AFallingBallLandsAndIsToldWhereItTouches) {
  GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* ball = MakeSphere("Ball", {0, 2, 0}, 0.5f);
  AddBody(ball, false, true);
  auto* log = ball->AddComponent<ContactLog>();
  h.StepSeconds(2.0);
  EXPECT_EQ(log->Count("CollisionEnter:Floor"), 1);
  EXPECT_EQ(log->Count("CollisionExit:Floor"), 0);
  EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.05f);
  ASSERT_FALSE(log->lastContacts.empty());
  EXPECT_NEAR(log->lastContacts[0].normal.y, 1.0f, 1e-3f);  // out of the floor, up to the ball
  EXPECT_NEAR(log->lastContacts[0].point.y, 0.0f, 0.05f);
  ASSERT_FALSE(floorLog->lastContacts.empty());
  EXPECT_NEAR(floorLog->lastContacts[0].normal.y, -1.0f, 1e-3f);
}

// More balls rest on a floor at once than the world keeps contact slots for up front:
// past them contacts still come, from the heap, and every ball lands and is told so.
TEST_F(Contacts, MoreContactsThanThePooledOnesAllLand) {
  MakeBox("Floor", {0, -0.5f, 0}, {60, 1, 60});
  std::vector<ContactLog*> logs;
  std::vector<GameObject*> balls;
  for (int i = 0; i < 400; ++i) {
    GameObject* ball =
        MakeSphere("Ball" + std::to_string(i), {float(i % 20) * 2.5f - 25, 1, float(i / 20) * 2.5f - 25}, 0.5f);
    AddBody(ball, false, true);
    logs.push_back(ball->AddComponent<ContactLog>());
    balls.push_back(ball);
  }
  h.StepSeconds(1.5);
  for (size_t i = 0; i < balls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(logs[i]->Count("CollisionEnter:Floor"), 1);
    EXPECT_NEAR(balls[i]->GetTransform()->Position().y, 0.5f, 0.05f);
  }
}

TEST_F(Contacts, AGrowingRoadKeepsWhatStandsOnIt) {
  // A lane's road lengthens every frame while a racer stands on it: no exits, no new entries.
  GameObject* road = MakeBox("Road", {0, -0.5f, 0}, {4, 1, 1});
  GameObject* ball = MakeSphere("Ball", {0, 0.5f, 0}, 0.5f);
  AddBody(ball, false, true);
  auto* log = ball->AddComponent<ContactLog>();
  h.StepSeconds(0.5);
  for (int frame = 0; frame < 60; ++frame) {
    road->GetTransform()->SetLocalScale({1, 1, 1 + frame * 0.1f});
    h.Step();
  }
  EXPECT_EQ(log->Count("CollisionEnter:Road"), 1);
  EXPECT_EQ(log->Count("CollisionExit:Road"), 0);
  EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.02f);
}

TEST_F(Contacts, LayersThatDoNotCollideLetBodiesPass) {
  MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10}, false, "Ground");
  GameObject* ghost = MakeSphere("Ghost", {0, 2, 0}, 0.5f);
  ghost->SetLayer(LayerMask::NameToLayer("Ghost"));
  AddBody(ghost, false, true);
  auto* ghostLog = ghost->AddComponent<ContactLog>();
  GameObject* ball = MakeSphere("Ball", {3, 2, 0}, 0.5f);
  AddBody(ball, false, true);
  h.StepSeconds(1.5);
  EXPECT_LT(ghost->GetTransform()->Position().y, -2.0f);  // "Ghost" ignores "Ground" (project file)
  EXPECT_TRUE(ghostLog->entries.empty());
  EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.05f);

  // Allowed again at run time, a ghost lands like anything else.
  const int ghostLayer = LayerMask::NameToLayer("Ghost"), ground = LayerMask::NameToLayer("Ground");
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ghostLayer, ground));
  Physics::IgnoreLayerCollision(ghostLayer, ground, false);
  GameObject* second = MakeSphere("Second", {-3, 2, 0}, 0.5f);
  second->SetLayer(ghostLayer);
  AddBody(second, false, true);
  h.StepSeconds(1.5);
  EXPECT_NEAR(second->GetTransform()->Position().y, 0.5f, 0.05f);

  // Ignored again, the resting ghost drops through with an exit.
  auto* secondLog = second->AddComponent<ContactLog>();
  h.StepSeconds(0.1);
  EXPECT_GT(secondLog->Count("CollisionStay:Floor"), 0);
  Physics::IgnoreLayerCollision(ghostLayer, ground, true);
  h.StepSeconds(0.5);
  EXPECT_LT(second->GetTransform()->Position().y, 0.0f);
  EXPECT_EQ(secondLog->Count("CollisionExit:Floor"), 1);

  // So does a resting ball moved onto the ghost layer.
  auto* ballLog = ball->AddComponent<ContactLog>();
  ball->SetLayer(ghostLayer);
  h.StepSeconds(0.5);
  EXPECT_LT(ball->GetTransform()->Position().y, 0.0f);
  EXPECT_EQ(ballLog->Count("CollisionExit:Floor"), 1);
}

TEST_F(Contacts, AnUnloadedSceneTakesItsCollidersAlong) {
  ASSERT_TRUE(h.LoadScene("Crates"));
  h.StepSeconds(1.0);
  auto* log = h.Find<ContactLog>("Crate");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->Count("CollisionEnter:Floor"), 1);
  EXPECT_GT(log->Count("TriggerEnter:Floor"), 0);  // its sensor's contacts reach it too
  EXPECT_EQ(PhysicsWorld::Current()->BodyCount(), 1u);
  ASSERT_TRUE(h.LoadScene("Empty"));
  EXPECT_EQ(PhysicsWorld::Current()->ColliderCount(), 0u);
  EXPECT_EQ(PhysicsWorld::Current()->BodyCount(), 0u);
  EXPECT_EQ(PhysicsWorld::Current()->TouchingPairCount(), 0u);
  h.StepSeconds(0.1);
}

}  // namespace
