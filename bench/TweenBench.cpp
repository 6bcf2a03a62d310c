// One frame with 1000 tweens running at once: moves, scales and rotations of 1000
// objects, the heaviest load a screen full of popups and bars would put on the module.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

void BM_Tweens_1000(benchmark::State& state) {
  Harness h;
  for (int i = 0; i < 1000; ++i) {
    Transform* t = GameObject::Create("T" + std::to_string(i))->GetTransform();
    Tween* tw = nullptr;
    switch (i % 3) {
      case 0:
        tw = Tweens::LocalMove(t, Vector3(i, 1, 2), 1.0f + (i % 7) * 0.1f);
        break;
      case 1:
        tw = Tweens::Scale(t, 2.0f, 0.5f + (i % 5) * 0.1f);
        break;
      default:
        tw = Tweens::Rotate(t, Vector3(0, 180, 0), 0.8f);
        break;
    }
    // Endless yoyo loops keep all 1000 alive for the whole measurement.
    tw->SetEase(i % 2 ? Ease::OutBack : Ease::InOutQuad)->SetLoops(-1, LoopType::Yoyo);
  }
  h.Step(2);
  auto& rt = h.Rt();
  for (auto _ : state) rt.Step();
  if (Tweens::ActiveCount() != 1000) state.SkipWithError("tweens died during the run");
  state.counters["s_per_frame"] =
      benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Tweens_1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
