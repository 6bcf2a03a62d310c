// The engine's own cost of a scene change from the home screen to a race: the home scene
// unloaded, the track loaded and its first frame run, without the fixed waits the game's
// scene controller adds around a change. The way back home runs outside the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/harness/Harness.h"

using namespace engine;

namespace {

void BM_SceneChange_HomeToRace(benchmark::State& state, const std::string& track) {
  Harness h;
  if (!h.Host().LoadFirstScene("") || !h.LoadScene("HomeScene")) {
    state.SkipWithError("the home scene does not load");
    return;
  }
  h.Step();
  for (auto _ : state) {
    if (!h.LoadScene(track)) {
      state.SkipWithError(("cannot load " + track).c_str());
      return;
    }
    h.Step();
    state.PauseTiming();
    h.LoadScene("HomeScene");
    h.Step();
    state.ResumeTiming();
  }
}
// Level_10 is the busiest track there is: the most grounds, dogs and obstacles (the same
// track the render benchmark draws).
BENCHMARK_CAPTURE(BM_SceneChange_HomeToRace, Level_10, std::string("Level_10"))->Unit(benchmark::kMillisecond);

}  // namespace
