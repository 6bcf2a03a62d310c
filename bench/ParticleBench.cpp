// One frame with 20 particle systems of 200 live particles each (4000 particles), as
// many as the effects of a busy race would keep alive at once: simulated only, and
// simulated and drawn as billboards by a camera that sees them all.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

void RunParticles(benchmark::State& state, bool withCamera) {
  Harness h;
  if (withCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->GetTransform()->SetPosition({0, 2, -15});
    cam->AddComponent<Camera>();
  }
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 20; ++i) {
    auto* ps = GameObject::Create("Fx" + std::to_string(i))->AddComponent<ParticleSystem>();
    ps->maxParticles = 200;
    ps->rateOverTime = 100;  // 100 a second living 2 s: a steady 200
    ps->startLifetime = 2.0f;
    ps->startSpeed = MinMax(1.0f, 3.0f);
    ps->gravityModifier = 0.3f;
    ps->shape = i % 2 ? ParticleShape::Sphere : ParticleShape::Cone;
    ps->simulationSpace = i % 2 ? SimulationSpace::World : SimulationSpace::Local;
    ps->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}};
    ps->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.2f}};
    ps->GetTransform()->SetPosition({float(i % 5) * 2.0f - 4.0f, float(i / 5), 0.0f});
    systems.push_back(ps);
  }
  h.StepSeconds(3.0);
  auto& rt = h.Rt();
  for (auto _ : state) rt.Step();
  int live = 0;
  for (auto* ps : systems) live += ps->ParticleCount();
  state.counters["particles"] = live;
  state.counters["s_per_frame"] =
      benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Particles_20x200(benchmark::State& state) { RunParticles(state, false); }
BENCHMARK(BM_Particles_20x200)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ParticlesDrawn_20x200(benchmark::State& state) { RunParticles(state, true); }
BENCHMARK(BM_ParticlesDrawn_20x200)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
