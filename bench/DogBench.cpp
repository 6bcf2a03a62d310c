// How the race frame grows with the number of dogs: the fourth track with N dogs spread
// over its first two middle grounds, the four racers standing among them, so that the dogs
// patrol, chase and knock while the physics, the navigation crowd and the race run.
// One benchmark iteration is one 1/60 s frame; the frame time should grow no faster
// than linearly in N.
#include <benchmark/benchmark.h>

#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Character/DogNavigation.h"
#include "_InGame/Scripts/Controller/SnowGroundController.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/StateMachine/Dog/RunStateDog.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

void BM_RaceFrame_Dogs(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Harness h;
  if (!h.LoadScene("Level_4")) return state.SkipWithError("Level_4 does not load");
  h.Step();
  const GameObject* model = h.Find("Dog_0");
  const SnowGroundController* track = SnowGroundController::GetInstance();
  if (!model || !track) return state.SkipWithError("Level_4 has no dog or no track");
  std::vector<DogNavigation*> dogs;
  for (const char* name : {"Dog_0", "Dog_1"}) dogs.push_back(h.Find<DogNavigation>(name));
  // The scene's two dogs and copies of the first, at random points of the middle grounds.
  for (int i = int(dogs.size()); i < n; ++i) {
    const SnowGroundElement* ground = track->GetSnowGroundByGroundID(1 + i % 2);
    GameObject* copy = Instantiate(model, ground->GetRandomPositionOnGround(0), quat::identity);
    dogs.push_back(copy->GetComponent<DogNavigation>());
  }
  // The racers stand among the dogs, two on each middle ground.
  const char* racers[] = {"Player", "BlueBot", "GreenBot", "YellowBot"};
  for (int k = 0; k < 4; ++k) {
    Character* racer = h.Find<Character>(racers[k]);
    const Vector3 p = track->GetSnowGroundByGroundID(1 + k % 2)->TF()->Position();
    racer->TF()->SetPosition(Vector3(-4.5f + 3.0f * k, 0.1f, p.z));
    racer->isOnGround = false;  // it lands there at the next ground check
  }
  GamePlayManager::GetInstance()->ChangeState(GameState::Play);
  RecordingDevice* recorder = RenderModule::Current()->Recorder();
  h.Step(120);
  int chasing = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    h.Step();
    // What the headless device recorded is for tests; do not let it pile up here.
    if (recorder) recorder->ClearCalls();
    for (const DogNavigation* dog : dogs)
      if (dynamic_cast<RunStateDog*>(dog->currentState.get())) ++chasing;
    ++frames;
  }
  state.counters["dogs"] = n;
  state.counters["chasing_share"] = frames ? double(chasing) / double(frames * n) : 0.0;
}
BENCHMARK(BM_RaceFrame_Dogs)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
