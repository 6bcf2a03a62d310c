// Race code: the collider cache's lookups against the component search they replace,
// and a second of the race test scene with every racer, ball and lane running.
#include <benchmark/benchmark.h>

#include <vector>

#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "_InGame/Scripts/CacheCollider.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

// `n` lane triggers whose lane sits behind a few other components, as on a scene lane.
std::vector<Collider*> MakeLaneTriggers(int n) {
  std::vector<Collider*> colliders;
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("Lane");
    go->SetActive(false);
    go->AddComponent<MeshRenderer>();
    go->AddComponent<AudioSource>()->playOnAwake = false;
    auto* c = go->AddComponent<BoxCollider>();
    c->SetIsTrigger(true);
    go->AddComponent<BridgeBase>();
    go->SetActive(true);
    colliders.push_back(c);
  }
  return colliders;
}

void BM_CacheColliderGetBridgeBase(benchmark::State& state) {
  Harness h;
  std::vector<Collider*> colliders = MakeLaneTriggers(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (Collider* c : colliders) benchmark::DoNotOptimize(CacheCollider::GetBridgeBase(c));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CacheColliderGetBridgeBase)->Arg(64);

void BM_ComponentSearchBridgeBase(benchmark::State& state) {
  Harness h;
  std::vector<Collider*> colliders = MakeLaneTriggers(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (Collider* c : colliders) benchmark::DoNotOptimize(c->GetGameObject()->GetComponent<BridgeBase>());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComponentSearchBridgeBase)->Arg(64);

// One second (60 frames) of the race test scene in Play with the player held forward.
void BM_RaceTestSceneSecond(benchmark::State& state) {
  Harness h;
  UiDriver ui(h);
  h.Host().LoadFirstScene("");
  h.LoadScene("RaceTest");
  h.Step();
  GamePlayManager::GetInstance()->ChangeState(GameState::Play);
  ui.HoldJoystick("Canvas/Joystick", {0, 1});
  for (auto _ : state) h.Step(60);
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_RaceTestSceneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
