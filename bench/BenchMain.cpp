// The benchmarks' main: the harness starts the engine with the game registered, as the
// game itself does (app/main.cpp).
#include <benchmark/benchmark.h>

#include "_InGame/GameLibrary.h"
#include "engine/harness/Harness.h"

int main(int argc, char** argv) {
  engine::Harness::SetGame(&frostlane::RegisterGame);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
