// The coin-fly effect: a burst of coins flies onto its target, each coin its own distance
// in the flight time, hidden as it lands; a flight time of 0, a burst the particle cap cut
// short, and two overlapping runs on one system.
#include <gtest/gtest.h>

#include <string>

#include "_InGame/Scripts/CoinEffect/ParticleControl.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/harness/Harness.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

struct Coins {
  ParticleSystem* system;
  ParticleControl* control;
  RectTransform* counter;
  int ended = 0;
};

Coins MakeCoins(int cap) {
  GameObject* go = GameObject::Create("CoinFly");
  ParticleSystem* ps = go->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->playOnAwake = false;
  ps->duration = 3.0f;
  ps->rateOverTime = 0;
  ps->startLifetime = MinMax{5.0f};
  ps->startSpeed = MinMax{2.0f};
  ps->shape = ParticleShape::Sphere;
  ps->simulationSpace = SimulationSpace::World;
  ps->maxParticles = cap;
  ps->Stop();
  ParticleControl* pc = go->AddComponent<ParticleControl>();
  pc->waitBeforeMove = 0.3f;
  GameObject* target = GameObject::Create("GoldCounter");
  target->GetTransform()->SetPosition(Vector3(6, 9, 0));
  return {ps, pc, target->AddComponent<RectTransform>()};
}

bool AllOnTargetAndHidden(const Coins& c) {
  const Vector3 t = c.counter->GetTransform()->Position();
  for (const ParticleSystem::Particle& p : c.system->Particles())
    if (glm::distance(Vector2(p.position), Vector2(t)) > 1e-3f || p.color.a != 0.0f) return false;
  return true;
}

TEST(CoinFly, CoinsLandOnTheCounterInTheFlightTime) {
  struct Case {
    const char* label;
    int asked, cap;
    float flight;
  };
  for (const Case& c : {Case{"a full burst", 8, 100, 0.5f}, Case{"a flight time of 0", 8, 100, 0.0f},
                        Case{"a burst cut short by the cap", 8, 5, 0.5f}}) {
    SCOPED_TRACE(c.label);
    Harness h;
    ASSERT_TRUE(h.LoadScene("HomeScene"));
    Coins coins = MakeCoins(c.cap);
    coins.control->onControlledParticlesEnded = [&coins] { ++coins.ended; };
    coins.control->PlayControlledParticles(Vector2(-4, -2), coins.counter, c.asked, c.flight);
    h.StepSeconds(0.2);
    EXPECT_EQ(coins.system->ParticleCount(), std::min(c.asked, c.cap));
    EXPECT_FALSE(AllOnTargetAndHidden(coins));
    // Steering starts after the pause; each coin lands within its flight time.
    h.StepSeconds(0.1 + c.flight + 0.1);
    EXPECT_TRUE(AllOnTargetAndHidden(coins));
    EXPECT_EQ(coins.ended, 0);
    ASSERT_TRUE(h.StepUntil([&] { return coins.ended > 0; }, 2.0));
    h.StepSeconds(1.0);
    EXPECT_EQ(coins.ended, 1);
  }
}

TEST(CoinFly, OverlappingRunsEachKeepTheirOwnClock) {
  Harness h;
  ASSERT_TRUE(h.LoadScene("HomeScene"));
  Coins coins = MakeCoins(100);
  std::vector<double> endings;
  coins.control->onControlledParticlesEnded = [&] { endings.push_back(Time::ElapsedDouble()); };
  const double start = Time::ElapsedDouble();
  coins.control->PlayControlledParticles(Vector2(0, 0), coins.counter, 6, 0.4f);
  h.StepSeconds(0.6);
  coins.control->PlayControlledParticles(Vector2(1, 1), coins.counter, 6, 0.4f);
  ASSERT_TRUE(h.StepUntil([&] { return endings.size() == 2; }, 4.0));
  // Each run steers for its own second: the second run neither cut the first one short
  // nor ended with it.
  EXPECT_GT(endings[0] - start, 0.3 + 0.9);
  EXPECT_GT(endings[1] - endings[0], 0.5);
  EXPECT_TRUE(AllOnTargetAndHidden(coins));
}

}  // namespace
