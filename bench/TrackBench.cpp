// A whole race of the first track, headless: the player's racer driven by the scripted
// thumb of the tests from the start to the finish line against the three bots (their
// agents, lanes, springs and slides), every ball, lane and snow surface, the physics and
// the navigation crowd running. Each frame is timed on its own;
// the counters give the median and the 99th percentile in milliseconds (the goal is a
// median of 0.12 ms per 1/60 s frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "tests/support/TrackPilot.h"

using namespace engine;

namespace {

void BM_RaceFrame_FirstTrack(benchmark::State& state) {
  std::vector<double> frames;
  int races = 0;
  for (auto _ : state) {
    state.PauseTiming();
    HarnessOptions options;
    options.recordDraws = false;  // nothing here reads the draws back
    Harness h(options);
    h.LoadScene("Level_1");
    h.Step();
    GamePlayManager* race = GamePlayManager::GetInstance();
    race->ChangeState(GameState::Play);
    TrackPilot pilot(h, "UICanvasGamePlay/Joystick");
    state.ResumeTiming();
    while (!race->IsState(GameState::FinishLevel) && !race->IsState(GameState::LossLevel) &&
           Time::ElapsedDouble() < 120.0) {
      const auto t0 = std::chrono::steady_clock::now();
      pilot.Step();
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    ++races;
    state.PauseTiming();
    if (!race->IsState(GameState::FinishLevel)) state.SkipWithError("the scripted player did not win the race");
    state.ResumeTiming();
  }
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters["frames_per_race"] = double(frames.size()) / races;
}
BENCHMARK(BM_RaceFrame_FirstTrack)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
