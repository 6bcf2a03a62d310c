// Frame dispatch and scene loading of the engine core.
#include <benchmark/benchmark.h>

#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
  FL_OBJECT(Spinner)
 public:
  float angle = 0;

 protected:
  void Update() override { angle += 0.5f; }
};
FL_REGISTER(Spinner, Behaviour);
void Spinner::Reflect(FieldBuilder<Spinner>& f) { f.Field("angle", &Spinner::angle); }

// The same work through a plain loop of virtual calls, for comparison.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
  float angle = 0;
  void Update() override { angle += 0.5f; }
};

// The core frame alone (no rendering, audio or physics modules), so that the figure is
// the cost of dispatching Update and not the fixed cost of the other modules' frames.
void BM_UpdateDispatch_Engine(benchmark::State& state) {
  Log::SetConsole(false);
  Runtime rt(RuntimeOptions{});
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("S")->AddComponent<Spinner>();
  rt.Step();  // runs Start
  for (auto _ : state) rt.Step();
  state.counters["ns_per_update"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch_Engine)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime();

void BM_UpdateDispatch_PlainLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < n; ++i) objects.push_back(std::make_unique<PlainSpinner>());
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_update"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch_PlainLoop)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime();

// A scene of 1000 objects (a tree of 100 parents with 9 children each) from JSON.
void BM_SceneLoad_1000(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "frostlane-bench-scene";
  std::filesystem::create_directories(dir / "scenes");
  {
    std::ofstream(dir / "project.json") << R"({"scenes": ["Big"], "layers": ["Default"]})";
    Json objects = Json::array();
    for (int i = 0; i < 100; ++i) {
      Json parent = {{"name", "P" + std::to_string(i)},
                     {"position", {i, 0, 0}},
                     {"components", Json::array({{{"type", "Spinner"}, {"angle", i}}})}};
      Json children = Json::array();
      for (int k = 0; k < 9; ++k)
        children.push_back({{"name", "C" + std::to_string(k)},
                            {"position", {0, k, 0}},
                            {"components", Json::array({{{"type", "Spinner"}}})}});
      parent["children"] = children;
      objects.push_back(parent);
    }
    std::ofstream(dir / "scenes" / "Big.json") << Json{{"objects", objects}}.dump();
  }
  HarnessOptions o;
  o.assetDir = dir;
  Harness h(o);
  for (auto _ : state) {
    if (!h.LoadScene("Big")) state.SkipWithError("scene failed to load");
  }
  // 1000 objects per iteration: iterations per second equal objects per millisecond.
  state.counters["objects_per_ms"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SceneLoad_1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
