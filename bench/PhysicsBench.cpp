// One fixed step of a race-sized world, through the engine's physics layer and, for
// comparison, built directly on Bullet in the same run: 4 dynamic capsule racers each
// pushing a sphere trigger, 60 static boxes (ground slabs and obstacles) and 20 trigger
// pads. The racers are driven the way the game drives them: their velocity is set before
// every step, weaving across the track and turning back at its ends.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Both benchmarks build one layout from TrackBoxes and RacerStart, one as engine objects and one
// as Bullet objects, and advance it by kStep per iteration. Before a step, Drive turns each
// racer's position and fall speed into its next velocity, using the step count for the sway and a
// direction entry the caller keeps between steps. Contacts go to RacerProbe's callbacks in the one
// and to a manifold scan in the other. A racer's shape or offset has to change on both sides, or
// the two times no longer compare.
constexpr float kStep = 0.02f;
constexpr int kRacers = 4;

// size holds full edge lengths; the Bullet side halves them, since btBoxShape takes half extents.
struct Box {
  Vector3 center, size;
  bool trigger;
};

// 10 ground slabs and 50 obstacles along a 300-unit track, and 20 pads.
std::vector<Box> TrackBoxes() {
  std::vector<Box> boxes;
  // Slab i spans z from 30i to 30i + 30 with its top at y = 0, so the ten meet without gaps from 0
  // to 300.
  for (int i = 0; i < 10; ++i) boxes.push_back({{0, -0.5f, 15.0f + 30.0f * i}, {20, 1, 30}, false});
  for (int i = 0; i < 50; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    // i % 6 has the parity of i, so the left side gets x = -3, -5, -7 and the right 4, 6, 8; the
    // last box (i = 49) is at x = 4, z = 294.2.
    boxes.push_back({{side * (3.0f + float(i % 6)), 0.5f, 10.0f + 5.8f * i}, {1, 1, 1}, false});
  }
  for (int i = 0; i < 20; ++i)
    boxes.push_back({{-6.0f + float(i % 5) * 3.0f, 0.5f, 15.0f + 14.0f * i}, {3, 1, 2}, true});
  return boxes;
}

// The points are at ground level, x = -4.5, -1.5, 1.5 and 4.5; a capsule's centre is one unit
// higher.
Vector3 RacerStart(int i) { return {-4.5f + 3.0f * i, 0.0f, 2.0f}; }

// Weave across the track (steering back toward a swaying line after bumps), back and
// forth along it.
Vector3 Drive(int i, int step, const Vector3& position, float fall, float& direction) {
  // Between z = 5 and 290 the direction stays as it was, which is why it is passed by reference.
  // Both limits lie inside the slabs' 0 to 300.
  if (position.z > 290.0f) direction = -1.0f;
  if (position.z < 5.0f) direction = 1.0f;
  const float line = std::sin(step * kStep * 0.7f + i) * 6.0f;
  // Sideways speed is twice the distance to the line, capped at 6: a gap of 1.5 gives 3, a gap of
  // 4 gives 6. The fall speed passes through unchanged, so setting the velocity does not cancel
  // gravity.
  return {std::clamp((line - position.x) * 2.0f, -6.0f, 6.0f), fall, 8.0f * direction};
}

// Counts what the racer's callbacks hear, as a racer's behaviour would look at it.
class RacerProbe : public Behaviour {
  FL_OBJECT(RacerProbe)
 public:
  int heard = 0;
  void OnTriggerEnter(Collider* other) override { heard += other->CompareTag("Pad"); }
  void OnTriggerStay(Collider*) override { ++heard; }
  void OnTriggerExit(Collider*) override { ++heard; }
  void OnCollisionEnter(const Collision& c) override { heard += static_cast<int>(c.contacts.size()); }
  void OnCollisionStay(const Collision&) override { ++heard; }
};
FL_REGISTER(RacerProbe, Behaviour);
void RacerProbe::Reflect(FieldBuilder<RacerProbe>&) {}

void BM_PhysicsStep_Engine(benchmark::State& state) {
  HarnessOptions o;
  o.assetDir = std::string(FROSTLANE_BENCH_DATA) + "/physics/assets";
  Harness h(o);
  if (!h.LoadScene("Empty")) state.SkipWithError("no scene");
  for (const Box& b : TrackBoxes()) {
    GameObject* go = GameObject::Create(b.trigger ? "Pad" : "Block");
    go->SetTag(b.trigger ? "Pad" : "Untagged");
    go->GetTransform()->SetPosition(b.center);
    go->SetLayer(LayerMask::NameToLayer("Ground"));
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(b.size);
    box->SetIsTrigger(b.trigger);
  }
  std::vector<Rigidbody*> racers;
  for (int i = 0; i < kRacers; ++i) {
    GameObject* go = GameObject::Create("Racer");
    go->GetTransform()->SetPosition(RacerStart(i));
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetConstraints({RigidbodyConstraints::FreezeRotation});
    go->AddComponent<RacerProbe>();
    GameObject* ball = GameObject::Create("Ball", go->GetTransform());
    // As a child of the racer the ball needs no moving by hand here; at height 0.6 with radius 0.6
    // it just reaches down to the racer's origin.
    ball->GetTransform()->SetLocalPosition({0, 0.6f, 1.2f});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(0.6f);
    sphere->SetIsTrigger(true);
    racers.push_back(rb);
  }
  PhysicsWorld* world = PhysicsWorld::Current();
  world->FixedStep(kStep);  // places the colliders
  float direction[kRacers] = {1, 1, 1, 1};
  int step = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRacers; ++i) {
      Rigidbody* rb = racers[i];
      rb->SetVelocity(Drive(i, step, rb->GetTransform()->Position(), rb->Velocity().y, direction[i]));
    }
    world->FixedStep(kStep);
    ++step;
  }
}
// Both run the same number of steps, so that their racers cover the same stretch of track.
BENCHMARK(BM_PhysicsStep_Engine)->Iterations(30000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_RawBullet(benchmark::State& state) {
  // The world keeps plain pointers to these four, so they are declared before it and outlive it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (const Box& b : TrackBoxes()) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
    btTransform pose(btQuaternion::getIdentity(), btVector3(b.center.x, b.center.y, b.center.z));
    if (b.trigger) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes.back().get());
      o->setWorldTransform(pose);
      // CF_NO_CONTACT_RESPONSE lets racers pass through a pad while the overlap still yields a
      // manifold for the scan below.
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(o.get());
      objects.push_back(std::move(o));
    } else {
      // Mass 0 makes the body static in Bullet.
      auto body = std::make_unique<btRigidBody>(0.0f, nullptr, shapes.back().get());
      body->setWorldTransform(pose);
      world.addRigidBody(body.get());
      objects.push_back(std::move(body));
    }
  }
  // These plain pointers stay valid while objects grows, because the vector moves only the
  // unique_ptrs, not what they own.
  std::vector<btRigidBody*> racers;
  std::vector<btCollisionObject*> balls;
  // Bullet's height leaves out the round caps: 1.0 + 2 * 0.5 makes a capsule 2 units tall.
  auto capsule = std::make_unique<btCapsuleShape>(0.5f, 1.0f);
  auto sphere = std::make_unique<btSphereShape>(0.6f);
  // Measured from the capsule's centre, one unit above the racer's origin: 0.6 - 1 = -0.4 matches
  // the engine ball's height.
  const btTransform ballOffset(btQuaternion::getIdentity(), btVector3(0, -0.4f, 1.2f));
  for (int i = 0; i < kRacers; ++i) {
    btVector3 inertia;
    capsule->calculateLocalInertia(1.0f, inertia);
    auto body = std::make_unique<btRigidBody>(1.0f, nullptr, capsule.get(), inertia);
    const Vector3 start = RacerStart(i) + Vector3(0, 1, 0);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z)));
    // A zero angular factor keeps the capsule upright, as FreezeRotation does on the engine side.
    body->setAngularFactor(btVector3(0, 0, 0));
    world.addRigidBody(body.get());
    racers.push_back(body.get());
    objects.push_back(std::move(body));
    auto ball = std::make_unique<btCollisionObject>();
    ball->setCollisionShape(sphere.get());
    ball->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ball->setActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(ball.get());
    balls.push_back(ball.get());
    objects.push_back(std::move(ball));
  }
  float direction[kRacers] = {1, 1, 1, 1};
  int step = 0;
  // Declared outside the loop so that clear() keeps the capacity and later steps seldom allocate.
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touching;
  for (auto _ : state) {
    for (int i = 0; i < kRacers; ++i) {
      btRigidBody* body = racers[i];
      const btVector3& p = body->getWorldTransform().getOrigin();
      Vector3 v = Drive(i, step, {p.x(), p.y() - 1.0f, p.z()}, body->getLinearVelocity().y(), direction[i]);
      body->setLinearVelocity(btVector3(v.x, v.y, v.z));
      // Setting a velocity does not wake a sleeping Bullet body, so it is activated explicitly.
      body->activate(true);
      // The ball takes the racer's pose from before the step, so it trails by one step's motion,
      // about 0.16 units at speed 8.
      balls[i]->setWorldTransform(body->getWorldTransform() * ballOffset);
    }
    // With 0 substeps Bullet advances exactly once by the given time, without its accumulator or
    // interpolation.
    world.stepSimulation(kStep, 0, kStep);
    // What touches what, as a game built on Bullet reads it after a step.
    touching.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      // A manifold can exist while only the bounding boxes overlap, so those without contact
      // points are passed over.
      if (manifold->getNumContacts() > 0) touching.emplace_back(manifold->getBody0(), manifold->getBody1());
    }
    benchmark::DoNotOptimize(touching.data());
    ++step;
  }
  // The objects are destroyed before the world, whose destructor would otherwise visit freed ones.
  for (auto& o : objects) world.removeCollisionObject(o.get());
}
// 30000 steps of 0.02 s are 600 simulated seconds; the count has to match the engine benchmark's.
BENCHMARK(BM_PhysicsStep_RawBullet)->Iterations(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
