/*
 * Steps a particle system through bursts, steady emission, stopping, gravity and shapes, and
 * checks which particles exist and where they are. Each test starts in an empty scene with a
 * harness of its own, builds silent systems, sets just the fields it needs and then calls Play or
 * Emit. Time moves only when the harness steps, 1/60 s a frame, so expected counts follow from
 * simulated time. The last test instead loads a scene whose systems start by themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/harness/Harness.h"
#include "tests/support/AudioAssets.h"

using namespace engine;

namespace {

class Particles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.LoadScene("Empty")); }
  // A stopped system that emits nothing by itself until the test sets it up.
  ParticleSystem* MakeSystem(const char* name = "Fx") {
    GameObject* go = GameObject::Create(name);
    auto* ps = go->AddComponent<ParticleSystem>();
    // Stopped and cleared before the fields change, so a test begins with no particles and must
    // call Play or Emit itself.
    ps->Stop(true, StopBehavior::StopEmittingAndClear);
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->looping = false;
    ps->duration = 1.0f;
    // Ten seconds outlast the one-second cycle, so counts only grow unless a test shortens this.
    ps->startLifetime = 10.0f;
    return ps;
  }
  Harness h{AudioAssets()};
};

TEST_F(Particles, BurstsEmitTheirCountsAtTheirTimes) {
  ParticleSystem* ps = MakeSystem();
  // Read as time, minimum count, maximum count, cycles and interval: the second entry fires 5
  // particles at 0.5, 0.6 and 0.7 s.
  ps->bursts = {{0.0f, 30, 30, 1, 0.0f}, {0.5f, 5, 5, 3, 0.1f}};
  ps->Play();
  h.Step();
  EXPECT_EQ(ps->ParticleCount(), 30);
  h.StepSeconds(0.5);  // now at about 0.52 s: the first of three bursts of 5
  EXPECT_EQ(ps->ParticleCount(), 35);
  h.StepSeconds(0.2);
  // At about 0.72 s the firings at 0.6 and 0.7 s have added 10 to the 35.
  EXPECT_EQ(ps->ParticleCount(), 45);
  h.StepSeconds(1.0);  // the cycle is over and nothing loops
  EXPECT_EQ(ps->ParticleCount(), 45);
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());  // its particles still live
}

TEST_F(Particles, BurstRangesAndLoopingCyclesRefire) {
  ParticleSystem* ps = MakeSystem();
  ps->looping = true;
  ps->startLifetime = 0.5f;
  ps->bursts = {{0.0f, 4, 8, 1, 0.0f}};
  ps->Play();
  for (int cycle = 0; cycle < 4; ++cycle) {
    // This step and the wait at the end of the loop add up to one second, the system's duration,
    // so each check falls just after a cycle's burst. Particles left from the cycle before could
    // push the count past 8.
    h.Step();
    EXPECT_GE(ps->ParticleCount(), 4) << cycle;
    EXPECT_LE(ps->ParticleCount(), 8) << cycle;
    h.StepSeconds(1.0 - 1.0 / 60);  // the burst's particles die after 0.5 s; the next cycle refires
  }
}

TEST_F(Particles, RateOverTimeAndMaxParticles) {
  ParticleSystem* ps = MakeSystem();
  ps->looping = true;
  ps->rateOverTime = 30;
  ps->Play();
  h.StepSeconds(1.0);
  EXPECT_NEAR(ps->ParticleCount(), 30, 1);
  ps->maxParticles = 40;
  h.StepSeconds(1.0);
  // A second more at 30 a second would give about 60; the lowered cap holds it at 40.
  EXPECT_EQ(ps->ParticleCount(), 40);
}

TEST_F(Particles, LiveParticlesCanBeReadAndRewritten) {
  ParticleSystem* ps = MakeSystem();
  // Without start speed the positions written below stay put, which the exact comparisons need.
  ps->startSpeed = 0.0f;
  ps->Emit(4);
  std::vector<ParticleSystem::Particle> live;
  ASSERT_EQ(ps->GetParticles(live), 4);
  for (size_t i = 0; i < live.size(); ++i) live[i].position = Vector3(static_cast<float>(i), 0, 0);
  live[1].remainingLifetime = 0.0f;   // dies at the next step
  live[2].color = Color{0, 0, 0, 0};  // hidden, as the coin effect does on arrival
  ps->SetParticles(live, static_cast<int>(live.size()));
  h.Step();
  // The fully transparent particle still counts: only running out of lifetime removes one.
  ASSERT_EQ(ps->ParticleCount(), 3);
  auto p = ps->Particles();
  // Filling the gap with the last particle would put x 3 at index 1.
  EXPECT_EQ(p[0].position.x, 0.0f);  // order is kept: 0, 2, 3
  EXPECT_EQ(p[1].position.x, 2.0f);
  EXPECT_EQ(p[2].position.x, 3.0f);
  EXPECT_EQ(ps->CurrentColor(p[1]), (Color{0, 0, 0, 0}));
  EXPECT_NEAR(p[0].remainingLifetime, 10.0f - 1.0f / 60, 1e-4f);
  p[2].position = Vector3(9, 9, 9);  // in place, through the span
  EXPECT_EQ(ps->Particles()[2].position, Vector3(9, 9, 9));
}

TEST_F(Particles, StopLetsParticlesDieUnlessItClears) {
  ParticleSystem* ps = MakeSystem();
  ps->looping = true;
  ps->startLifetime = 0.5f;
  ps->rateOverTime = 20;
  ps->Play();
  h.StepSeconds(0.5);
  ps->Stop();
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());
  int before = ps->ParticleCount();
  EXPECT_GT(before, 0);
  // The youngest particle has at most 0.5 s left when emission stops, so 0.6 s sees them all out,
  // and with the last one the system stops playing.
  h.StepSeconds(0.6);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsStopped());

  ps->Play();
  h.StepSeconds(0.3);
  EXPECT_TRUE(ps->IsEmitting());
  ps->Stop(true, StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  ps->Clear();  // clearing keeps it playing
  EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(Particles, PlayAndStopReachChildSystems) {
  ParticleSystem* parent = MakeSystem("Parent");
  ParticleSystem* child = MakeSystem("Child");
  child->GetTransform()->SetParent(parent->GetTransform());
  parent->Play();
  EXPECT_TRUE(child->IsPlaying());
  // The first argument decides whether children are stopped too. The second call below still
  // reaches the child although the parent has already stopped.
  parent->Stop(false, StopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(child->IsPlaying());
  parent->Stop(true, StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child->IsPlaying());
}

TEST_F(Particles, GravityAndSimulationSpace) {
  ParticleSystem* local = MakeSystem("Local");
  ParticleSystem* world = MakeSystem("World");
  world->simulationSpace = SimulationSpace::World;
  for (ParticleSystem* ps : {local, world}) {
    ps->startSpeed = 0.0f;
    ps->gravityModifier = 1.0f;
    // With no shape and no speed, gravity alone moves the two particles, so both fall equally far
    // and differ only in their space.
    ps->shape = ParticleShape::None;
    ps->Emit(1);
  }
  h.StepSeconds(1.0);
  EXPECT_NEAR(world->Particles()[0].velocity.y, -9.81f, 1e-3f);
  // Moving the emitter carries local particles along and leaves world ones behind.
  local->GetTransform()->SetPosition(Vector3(5, 0, 0));
  world->GetTransform()->SetPosition(Vector3(5, 0, 0));
  // The matrix carries the emitter's move for the local system only, so the same fall ends at x 5
  // for one and x 0 for the other.
  Vector3 lw = Vector3(local->SimulationToWorld() * Vector4(local->Particles()[0].position, 1.0f));
  Vector3 ww = Vector3(world->SimulationToWorld() * Vector4(world->Particles()[0].position, 1.0f));
  EXPECT_NEAR(lw.x, 5.0f, 1e-4f);
  EXPECT_NEAR(ww.x, 0.0f, 1e-4f);
  EXPECT_NEAR(ww.y, lw.y, 1e-4f);
}

TEST_F(Particles, ShapesPlaceAndAimTheirParticles) {
  ParticleSystem* cone = MakeSystem("Cone");
  cone->shapeAngle = 0.0f;
  cone->GetTransform()->SetEulerAngles(Vector3(-90, 0, 0));  // aim up
  // In world space the stored velocity already includes the emitter's turn, so an upward aim shows
  // as y 1.
  cone->simulationSpace = SimulationSpace::World;
  cone->Emit(20);
  for (auto& p : cone->Particles()) EXPECT_NEAR(glm::normalize(p.velocity).y, 1.0f, 1e-4f);

  ParticleSystem* sphere = MakeSystem("Sphere");
  sphere->shape = ParticleShape::Sphere;
  sphere->shapeRadius = 2.0f;
  sphere->Emit(50);
  for (auto& p : sphere->Particles()) {
    EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
    // A dot product of 1 between unit vectors means each particle flies straight out from the
    // centre.
    EXPECT_NEAR(glm::dot(glm::normalize(p.velocity), glm::normalize(p.position)), 1.0f, 1e-3f);
  }

  ParticleSystem* box = MakeSystem("Box");
  box->shape = ParticleShape::Box;
  // Full edge lengths: 2, 4 and 6 reach 1, 2 and 3 either side of the centre.
  box->shapeBoxSize = Vector3(2, 4, 6);
  box->Emit(50);
  for (auto& p : box->Particles()) {
    EXPECT_LE(std::fabs(p.position.x), 1.0f);
    EXPECT_LE(std::fabs(p.position.y), 2.0f);
    EXPECT_LE(std::fabs(p.position.z), 3.0f);
  }
}

TEST_F(Particles, SceneSystemsPlayOnAwakeWithTheirSettingsAndOverLifeCurves) {
  ASSERT_TRUE(h.LoadScene("Sparks"));
  auto* ps = h.Find<ParticleSystem>("Sparks");
  auto* hidden = h.Find<ParticleSystem>("Hidden");
  ASSERT_TRUE(ps && hidden);
  h.Step();
  ASSERT_EQ(ps->ParticleCount(), 12);
  for (auto& p : ps->Particles()) {
    EXPECT_GE(p.startLifetime, 2.0f);
    EXPECT_LE(p.startLifetime, 3.0f);
    EXPECT_EQ(p.color, (Color::FromBytes(255, 128, 0)));
  }
  // A copy, so ageing it leaves the system alone; colour and size are worked out from the particle
  // passed in.
  auto p = ps->Particles()[0];
  p.remainingLifetime = p.startLifetime * 0.25f;  // three quarters through its life
  EXPECT_NEAR(ps->CurrentColor(p).a, 0.25f, 1e-4f);
  // With a quarter of its life left the size curve gives 0.25, and a start size of 0.5 makes that
  // 0.125.
  EXPECT_NEAR(ps->CurrentSize(p), 0.5f * 0.25f, 1e-4f);
  EXPECT_EQ(hidden->ParticleCount(), 0);  // an inactive object's system does not run
  // Longer than the longest lifetime of 3 s, so the system runs out by itself.
  h.StepSeconds(4.0);
  EXPECT_FALSE(ps->IsPlaying());
}

}  // namespace
