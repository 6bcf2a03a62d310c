// Navigation of a race-sized level: six 20 x 40 grounds along +z joined by four 10-unit
// lanes each, rocks on the grounds and trees beside them (not walkable). The bake is
// timed from scratch (its cache cleared); the crowd with the race's 4 bots and 8 dogs,
// which pick new targets as the game's do, is timed frame by frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace {

constexpr int kGrounds = 6;
constexpr float kPitch = 50.0f;  // a ground (40) and its lanes (10)

HarnessOptions BenchAssets() {
  HarnessOptions o;
  o.assetDir = std::string(FROSTLANE_BENCH_DATA) + "/physics/assets";
  return o;
}

void AddBox(const char* layer, const Vector3& center, const Vector3& size) {
  GameObject* go = GameObject::Create(layer);
  go->SetLayer(LayerMask::NameToLayer(layer));
  go->GetTransform()->SetPosition(center);
  go->AddComponent<BoxCollider>()->SetSize(size);
}

float GroundZ(int ground) { return 20.0f + kPitch * ground; }

Scene* BuildRaceLevel(Harness& h) {
  if (!h.LoadScene("Empty")) return nullptr;
  for (int g = 0; g < kGrounds; ++g) {
    AddBox("Ground", {0, -0.5f, GroundZ(g)}, {20, 1, 40});
    for (int r = 0; r < 5; ++r)
      AddBox("Ground", {-7.0f + 3.5f * r, 0.5f, GroundZ(g) - 12.0f + 6.0f * r}, {1.5f, 1, 1.5f});
    for (int t = 0; t < 8; ++t)
      AddBox("Default", {t % 2 ? 11.5f : -11.5f, 1.5f, GroundZ(g) - 18.0f + 5.0f * t}, {1, 3, 1});
    if (g + 1 == kGrounds) break;
    for (int l = 0; l < 4; ++l) AddBox("RoadBridge", {-5.25f + 3.5f * l, -0.25f, GroundZ(g) + 25.0f}, {2.5f, 0.5f, 10});
  }
  Scene* scene = SceneManager::GetActiveScene();
  scene->SetSettings(nlohmann::json::parse(R"({"navigation": {
      "agentRadius": 0.5, "walkableLayers": ["Ground", "RoadBridge"],
      "areas": [{"name": "Bridge", "cost": 1}], "layerAreas": {"RoadBridge": "Bridge"}}})"));
  return scene;
}

void BM_NavBake_RaceSized(benchmark::State& state) {
  Harness h(BenchAssets());
  Scene* scene = BuildRaceLevel(h);
  NavWorld* nav = NavWorld::Current();
  if (!scene || !nav) state.SkipWithError("no level");
  for (auto _ : state) {
    nav->ClearBakeCache();
    if (!nav->BakeScene(*scene)) state.SkipWithError("the bake failed");
  }
}
BENCHMARK(BM_NavBake_RaceSized)->Unit(benchmark::kMillisecond);

// A small generator of its own, so that the targets are the same run after run.
float Draw(uint32_t& seed, float lo, float hi) {
  seed = seed * 1664525u + 1013904223u;
  return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

void BM_CrowdUpdate_4Bots8Dogs(benchmark::State& state) {
  Harness h(BenchAssets());
  Scene* scene = BuildRaceLevel(h);
  NavWorld* nav = NavWorld::Current();
  if (!scene || !nav || !nav->BakeScene(*scene)) state.SkipWithError("no level");
  struct Runner {
    NavMeshAgent* agent;
    int ground;
    bool bot;
    Vector3 target;
  };
  std::vector<Runner> runners;
  auto spawn = [&](bool bot, int ground, float x) {
    GameObject* go = GameObject::Create(bot ? "Bot" : "Dog");
    go->GetTransform()->SetPosition({x, 0, GroundZ(ground) - (bot ? 15.0f : 0.0f)});
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->SetSpeed(bot ? 6.0f : 3.0f);
    agent->SetAcceleration(bot ? 8.0f : 12.0f);
    if (!bot) agent->SetAreaMask(1);  // dogs keep to the snow
    runners.push_back({agent, ground, bot, go->GetTransform()->Position()});
  };
  for (int b = 0; b < 4; ++b) spawn(true, 0, -5.25f + 3.5f * b);
  for (int d = 0; d < 8; ++d) spawn(false, 1 + d / 2, d % 2 ? 4.0f : -4.0f);

  uint32_t seed = 7;
  int groundsReached = 0;
  const float dt = 1.0f / 60.0f;
  int frame = 0;
  for (auto _ : state) {
    for (Runner& r : runners) {
      const Vector3 at = r.agent->GetTransform()->Position();
      const bool arrived = std::hypot(at.x - r.target.x, at.z - r.target.z) < 0.5f;
      if (!arrived && frame % 180 != 0) continue;
      // Bots run on from ground to ground across the lanes; dogs roam their own ground.
      if (r.bot && arrived) {
        r.ground = (r.ground + 1) % kGrounds;
        ++groundsReached;
        if (r.ground == 0) r.agent->Warp({at.x, 0, GroundZ(0)});
      }
      r.target = {Draw(seed, -8, 8), 0, GroundZ(r.ground) + Draw(seed, -18, 18)};
      r.agent->SetDestination(r.target);
    }
    nav->AfterUpdate(dt);
    ++frame;
  }
  state.counters["agents"] = static_cast<double>(runners.size());
  // Bots crossing lanes to the next ground, per simulated minute: they do get around.
  state.counters["crossings_per_min"] = groundsReached * 3600.0 / std::max(frame, 1);
}
BENCHMARK(BM_CrowdUpdate_4Bots8Dogs)->Unit(benchmark::kMicrosecond);

}  // namespace
