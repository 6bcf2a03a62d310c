/*
 * Runs rigidbodies through the harness and compares the poses they end in with results worked out
 * by hand. Most tests use the Bodies fixture, which starts from the empty scene: a test builds its
 * objects, sets velocities or transforms, steps simulated time and reads the transforms back.
 * PileUp stands apart, with a harness of its own per seed, so that whole runs can be compared. The
 * expected numbers hold only for the time stepped, so an added step shifts them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsTestSupport.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

class Bodies : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.LoadScene("Empty")); }
  Harness h{PhysicsAssets()};
};

TEST_F(Bodies, GravityConstraintsAndKinematicsTable) {
  struct Case {
    const char* name;
    bool kinematic, gravity;
    uint32_t constraints;
    float expectedY;  // after 1 s from y = 10
  };
  const Case cases[] = {
      {"falls", false, true, RigidbodyConstraints::None, 10 - 4.9f},
      {"floats without gravity", false, false, RigidbodyConstraints::None, 10},
      {"held on y", false, true, RigidbodyConstraints::FreezePositionY, 10},
      {"kinematic stays", true, true, RigidbodyConstraints::None, 10},
  };
  std::vector<Rigidbody*> bodies;
  float x = 0;
  for (const Case& c : cases) {
    GameObject* go = MakeSphere(c.name, {x += 5, 10, 0}, 0.5f);
    Rigidbody* rb = AddBody(go, c.kinematic, c.gravity);
    rb->SetConstraints({c.constraints});
    bodies.push_back(rb);
  }
  h.StepSeconds(1.0);
  // Stepwise integration may miss the exact curve: adding each step's velocity first, over 0.02 s
  // steps, falls about 0.1 too far in a second, which 0.15 allows.
  for (size_t i = 0; i < bodies.size(); ++i)
    EXPECT_NEAR(bodies[i]->GetTransform()->Position().y, cases[i].expectedY, 0.15f) << cases[i].name;
}

TEST_F(Bodies, VelocityIsReadAndWrittenAndWakesTheBody) {
  GameObject* go = MakeSphere("Ball", {0, 0, 0}, 0.5f);
  Rigidbody* rb = AddBody(go, false);
  rb->SetVelocity({2, 0, 0});
  EXPECT_EQ(rb->Velocity(), Vector3(2, 0, 0));
  h.StepSeconds(1.0);
  EXPECT_NEAR(go->GetTransform()->Position().x, 2.0f, 0.05f);

  // Left alone it dozes off; a new velocity gets it going again.
  rb->SetVelocity({0, 0, 0});
  h.StepSeconds(3.0);
  EXPECT_TRUE(rb->IsSleeping());
  rb->SetVelocity({0, 0, 1});
  // Read before any step, so the write itself has to wake the body.
  EXPECT_FALSE(rb->IsSleeping());
  h.StepSeconds(1.0);
  EXPECT_NEAR(go->GetTransform()->Position().z, 1.0f, 0.05f);

  // Nonsense is refused, not handed to the simulation.
  rb->SetVelocity({std::nanf(""), 0, 0});
  EXPECT_TRUE(Log::Contains("non-finite velocity", LogLevel::Error));
  // The whole vector is refused: the finite z of the bad one doesn't replace the old 1 either.
  EXPECT_EQ(rb->Velocity(), Vector3(0, 0, 1));

  // Spinning, and spinning held still.
  rb->SetAngularVelocity({0, 3, 0});
  h.StepSeconds(0.5);
  // 3 radians a second for half a second is about 86 degrees, so 30 leaves a wide margin.
  EXPECT_GT(quat::Angle(go->GetTransform()->Rotation(), quat::identity), 30.0f);
  Quaternion held = go->GetTransform()->Rotation();
  rb->SetConstraints({RigidbodyConstraints::FreezeRotation});
  // Asked to spin again after the freeze, so a body that stays put shows that the constraint wins
  // over the velocity.
  rb->SetAngularVelocity({0, 3, 0});
  h.StepSeconds(0.5);
  EXPECT_LT(quat::Angle(go->GetTransform()->Rotation(), held), 0.01f);
}

TEST_F(Bodies, SettingTheTransformTeleportsTheBodyAndItsOverlaps) {
  GameObject* gate = MakeBox("Gate", {100, 0, 0}, {2, 2, 2}, true);
  auto* gateLog = gate->AddComponent<ContactLog>();
  GameObject* go = MakeSphere("Ball", {0, 0, 0}, 0.5f);
  Rigidbody* rb = AddBody(go, false);
  rb->SetVelocity({1, 0, 0});
  h.StepSeconds(0.5);
  // The gate spans x = 99 to 101, so the ball is put down inside it; 0.1 s at speed 1 then adds
  // 0.1.
  go->GetTransform()->SetPosition({99.5f, 0, 0});
  h.StepSeconds(0.1);
  EXPECT_NEAR(go->GetTransform()->Position().x, 99.6f, 0.03f);  // the velocity is kept
  EXPECT_EQ(gateLog->Count("TriggerEnter:Ball"), 1);

  // A body in a moved parent's tree moves with the parent.
  GameObject* parent = GameObject::Create("Parent");
  go->GetTransform()->SetParent(parent->GetTransform());
  rb->SetVelocity({0, 0, 0});
  parent->GetTransform()->SetPosition({0, 50, 0});
  h.StepSeconds(0.1);
  EXPECT_NEAR(go->GetTransform()->Position().y, 50.0f, 1e-3f);
}

TEST_F(Bodies, AKinematicBodyMovedByItsTransformPushesDynamicOnes) {
  MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* pusher = MakeBox("Pusher", {-3, 1, 0}, {1, 2, 4});
  AddBody(pusher, true);
  // The pusher's front face starts at -2.5 and the crate's near face at -0.5, so they meet after 1
  // s; by 3 s the front face is at 3.5.
  pusher->AddComponent<Mover>()->velocity = {2, 0, 0};
  GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  AddBody(crate, false, true);
  h.StepSeconds(3.0);
  EXPECT_NEAR(pusher->GetTransform()->Position().x, 3.0f, 0.05f);
  EXPECT_GT(crate->GetTransform()->Position().x, 3.4f);  // shoved ahead of it
}

TEST_F(Bodies, ADynamicBodyTakesItsShapeFromItsChildren) {
  MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* racer = GameObject::Create("Racer");
  racer->GetTransform()->SetPosition({0, 3, 0});
  Rigidbody* rb = AddBody(racer, false, true);
  rb->SetConstraints({RigidbodyConstraints::FreezeRotation});
  GameObject* body = GameObject::Create("Body", racer->GetTransform());
  auto* capsule = body->AddComponent<CapsuleCollider>();
  // The capsule reaches 1 below its centre, so a centre at y = 1 puts the foot at the racer's
  // origin.
  capsule->SetCenter({0, 1, 0});
  h.StepSeconds(2.0);
  EXPECT_NEAR(racer->GetTransform()->Position().y, 0.0f, 0.05f);  // stands on its capsule's foot

  // Growing the child grows the body: twice as tall, its foot still at the origin.
  body->GetTransform()->SetLocalScale({1, 2, 1});
  h.StepSeconds(1.0);
  EXPECT_NEAR(racer->GetTransform()->Position().y, 0.0f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.Get(), capsule);
  // Scale acts on the centre as well as the height: centre 1 becomes 2 and height 2 becomes 4, so
  // the foot stays at 2 - 2 = 0 and the ray from 10 meets the top after 6.
  EXPECT_NEAR(10 - hit.distance, 4.0f, 0.06f);
}

// Runs a small pile-up and returns every body's pose and the contact count.
std::vector<float> PileUp(uint64_t seed) {
  HarnessOptions o = PhysicsAssets();
  o.seed = seed;
  Harness h(o);
  // EXPECT, because gtest's ASSERT macros return void and can't be used in a function with a
  // result.
  EXPECT_TRUE(h.LoadScene("Empty"));
  MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
  for (int i = 0; i < 8; ++i) MakeBox("Block" + std::to_string(i), {i * 2.5f - 9, 0.5f, 4}, {1, 1, 1});
  std::vector<Rigidbody*> bodies;
  int contacts = 0;
  for (int i = 0; i < 6; ++i) {
    GameObject* go = GameObject::Create("Racer" + std::to_string(i));
    go->GetTransform()->SetPosition({i * 1.2f - 3, 1 + i * 0.7f, 0});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    Rigidbody* rb = AddBody(go, false, true);
    // Braces evaluate left to right, so x is drawn before z for every racer; as plain function
    // arguments the order would be open and the seed alone wouldn't fix the run.
    rb->SetVelocity({Random::Range(-3.0f, 3.0f), 0, Random::Range(1.0f, 6.0f)});
    auto* log = go->AddComponent<ContactLog>();
    log->onEntry = [&contacts](const std::string&) { ++contacts; };
    bodies.push_back(rb);
  }
  h.StepSeconds(3.0);
  std::vector<float> out;
  for (Rigidbody* rb : bodies) {
    Vector3 p = rb->GetTransform()->Position();
    Quaternion q = rb->GetTransform()->Rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  // Comes last, after seven floats for each of six bodies, because the determinism test reads it
  // with back().
  out.push_back(static_cast<float>(contacts));
  return out;
}

TEST_F(Bodies, TurningTheTransformEveryStepKeepsAnOffsetColliderInPlace) {
  // A racer: one box collider above the object's origin, turned by code every step.
  GameObject* go = MakeBox("Racer", {0, 0, 0}, {1, 1.8f, 1});
  go->GetComponent<BoxCollider>()->SetCenter({0, 0.9f, 0});
  Rigidbody* rb = AddBody(go, false);
  rb->SetConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
  float yaw = 0;
  for (int i = 0; i < 120; ++i) {
    yaw += 1.5f;
    go->GetTransform()->SetRotation(quat::Euler(0, yaw, 0));
    // Follows the heading just set, so it stays level; with no gravity either, a change in y could
    // only come from the turning.
    rb->SetVelocity(go->GetTransform()->Forward() * 2.0f);
    h.Rt().Step(0.02);
  }
  // The body turned exactly as it was told: no rounding fed back into its shape.
  EXPECT_NEAR(quat::Angle(go->GetTransform()->Rotation(), quat::Euler(0, yaw, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(go->GetTransform()->Position().y, 0.0f, 1e-3f);
}

TEST(PhysicsDeterminism, TheSameSeedGivesTheSamePosesBitForBit) {
  std::vector<float> first = PileUp(7), second = PileUp(7), other = PileUp(8);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  EXPECT_GT(first.back(), 6.0f);  // they did touch things
  // Guards against a seed that has no effect, which the equality above would not notice.
  EXPECT_NE(std::memcmp(first.data(), other.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
