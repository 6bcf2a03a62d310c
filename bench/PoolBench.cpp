// Unit pools: taking and returning warm copies, against making and destroying objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "_InGame/Import/_Pool/Pool/SimplePool.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

// Times n units taken from SimplePool and handed back against n units instantiated and destroyed,
// at the same poses. Both runs start from MakeTemplate's unit, made before timing starts. The pool
// is also filled beforehand, so its loop covers just Spawn and Despawn, while the other loop
// includes the harness step that frees the objects. The empty hooks add no work of their own.
class BenchUnit : public GameUnit {
  FL_OBJECT(BenchUnit)
 public:
  void OnInit() override {}
  void OnDespawn() override {}
};
FL_REGISTER(BenchUnit, GameUnit);
void BenchUnit::Reflect(FieldBuilder<BenchUnit>&) {}

GameUnit* MakeTemplate() {
  GameObject* go = GameObject::Create("BenchUnit");
  go->SetActive(false);
  auto* unit = go->AddComponent<BenchUnit>();
  unit->poolType = PoolType::Bot;
  return unit;
}

// One frame's worth: spawn `n` units at poses, then despawn them all.
void BM_SimplePoolSpawnDespawn(benchmark::State& state) {
  Harness h;
  const int n = static_cast<int>(state.range(0));
  GameUnit* model = MakeTemplate();
  // n copies are enough, since every unit goes back before the next iteration spawns again.
  SimplePool::Preload(model, n, GameObject::Create("Holder")->GetTransform(), true);
  std::vector<GameUnit*> units(static_cast<size_t>(n));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) units[i] = SimplePool::Spawn(model, Vector3(float(i), 0, 0), Quaternion(1, 0, 0, 0));
    for (GameUnit* u : units) SimplePool::Despawn(u);
  }
  // The inverted rate is elapsed time / (n * iterations), in seconds: 1000 units in 50
  // microseconds give 5e-8, or 50 ns each.
  state.counters["ns_per_unit"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimplePoolSpawnDespawn)->Arg(100)->Arg(1000)->UseRealTime();

// The same units made and destroyed each time, for comparison.
void BM_InstantiateDestroy(benchmark::State& state) {
  Harness h;
  const int n = static_cast<int>(state.range(0));
  GameUnit* model = MakeTemplate();
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      // The downcast holds because MakeTemplate adds a BenchUnit.
      BenchUnit* u = Instantiate(static_cast<BenchUnit*>(model), Vector3(float(i), 0, 0), Quaternion(1, 0, 0, 0));
      u->GetGameObject()->SetActive(true);
      Object::Destroy(u->GetGameObject());
    }
    h.Step();  // frees what was destroyed
  }
  state.counters["ns_per_unit"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateDestroy)->Arg(100)->Arg(1000)->UseRealTime();

}  // namespace
