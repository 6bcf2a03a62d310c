// Particle pools: playing short effects from a warm ring of copies, against making and
// destroying a system for each effect. One iteration is one frame with `n` effects.
#include <benchmark/benchmark.h>

#include "_InGame/Import/_Pool/Pool/ParticlePool.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

// A stopped puff of 4 particles that is over within two frames (so a ring of 3n copies
// never runs into a busy one at n effects a frame).
ParticleSystem* MakePuff() {
  auto* ps = GameObject::Create("BenchPuff")->AddComponent<ParticleSystem>();
  ps->Stop();
  ps->looping = false;
  ps->duration = 0.02f;
  ps->startLifetime = MinMax(0.02f);
  ps->rateOverTime = 0;
  ps->bursts.push_back(ParticleBurst{0.0f, 4, 4, 1, 0.01f});
  return ps;
}

void SetCounter(benchmark::State& state, int n) {
  state.counters["ns_per_effect"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParticlePoolPlay(benchmark::State& state) {
  Harness h;
  const int n = static_cast<int>(state.range(0));
  ParticleSystem* model = MakePuff();
  ParticlePool::Preload(model, 3 * n, GameObject::Create("Holder")->GetTransform());
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) ParticlePool::Play(model, Vector3(float(i), 0, 0), Quaternion(1, 0, 0, 0));
    h.Step();
  }
  SetCounter(state, n);
}
BENCHMARK(BM_ParticlePoolPlay)->Arg(10)->Arg(100)->UseRealTime();

void BM_ParticleInstantiateDestroy(benchmark::State& state) {
  Harness h;
  const int n = static_cast<int>(state.range(0));
  ParticleSystem* model = MakePuff();
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      ParticleSystem* ps = Instantiate(model, Vector3(float(i), 0, 0), Quaternion(1, 0, 0, 0));
      ps->Play();
      Object::Destroy(ps->GetGameObject(), 0.05f);
    }
    h.Step();
  }
  SetCounter(state, n);
}
BENCHMARK(BM_ParticleInstantiateDestroy)->Arg(10)->Arg(100)->UseRealTime();

}  // namespace
