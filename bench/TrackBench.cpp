// Whole races, headless: the player's racer driven by the scripted thumb of the tests
// from the start to the finish line against the three bots (their agents, lanes, springs
// and slides), every ball, lane, snow surface and dog, the physics and the navigation
// crowd running. Each frame is timed on its own; the counters give the median and the
// 99th percentile in milliseconds (the goal on the first track is a median of 0.06 ms
// per 1/60 s frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "tests/support/TrackPilot.h"

using namespace engine;

namespace {

// The frame times of every race of a benchmark, and how many of its races the player won.
struct RaceFrames {
  std::vector<double> frames;
  int races = 0;
  int won = 0;
};

// Races `scene` once per iteration with the scripted player, timing every frame on its own.
void RunRaces(benchmark::State& state, const char* scene, RaceFrames& out) {
  for (auto _ : state) {
    state.PauseTiming();
    HarnessOptions options;
    options.recordDraws = false;  // nothing here reads the draws back
    Harness h(options);
    h.LoadScene(scene);
    h.Step();
    GamePlayManager* race = GamePlayManager::GetInstance();
    race->ChangeState(GameState::Play);
    TrackPilot pilot(h, "UICanvasGamePlay/Joystick");
    state.ResumeTiming();
    while (!race->IsState(GameState::FinishLevel) && !race->IsState(GameState::LossLevel) &&
           Time::ElapsedDouble() < 120.0) {
      const auto t0 = std::chrono::steady_clock::now();
      pilot.Step();
      out.frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    ++out.races;
    state.PauseTiming();
    if (race->IsState(GameState::FinishLevel)) ++out.won;
    state.ResumeTiming();
  }
}

void Report(benchmark::State& state, RaceFrames& r) {
  if (r.frames.empty()) return;
  std::sort(r.frames.begin(), r.frames.end());
  state.counters["median_ms"] = r.frames[r.frames.size() / 2];
  state.counters["p99_ms"] = r.frames[std::min(r.frames.size() - 1, r.frames.size() * 99 / 100)];
  state.counters["frames_per_race"] = double(r.frames.size()) / r.races;
}

void BM_RaceFrame_FirstTrack(benchmark::State& state) {
  RaceFrames r;
  RunRaces(state, "Level_1", r);
  if (r.won != r.races) state.SkipWithError("the scripted player did not win the race");
  Report(state, r);
}
BENCHMARK(BM_RaceFrame_FirstTrack)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The busiest track, Level_10: four racers and eight dogs, which chase and knock the
// racers they catch, so the scripted player need not win; the race runs until it ends
// or for 120 s of simulated time.
void BM_RaceFrame_BusiestTrack(benchmark::State& state) {
  RaceFrames r;
  RunRaces(state, "Level_10", r);
  Report(state, r);
  state.counters["races_won"] = r.won;
}
BENCHMARK(BM_RaceFrame_BusiestTrack)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
