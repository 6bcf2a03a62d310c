// Full windowed frames at 540 x 960: a made-up scene of 200 primitive renderers, 4
// render textures painted with immediate quads and shown on planes, and a 60-element
// canvas; and the busiest track racing in Play with its in-race screen and snowfall. Run
// them under a display (xvfb-run -s "-screen 0 540x960x24" build/bench/bench/frostlane_bench);
// without one they are skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/host/EngineHost.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;

namespace {

// Paints 64 moving stamps into its render texture every frame, as the snow trails do.
class BenchPainter : public Behaviour {
  FL_OBJECT(BenchPainter)
 public:
  RenderTexture* target = nullptr;
  Material* stamp = nullptr;

 protected:
  void Update() override {
    RenderTexture::SetActive(target);
    GL::PushMatrix();
    GL::LoadOrtho();
    GL::SetInvertCulling(true);
    GL::Clear(true, true, Color::Clear());
    if (stamp->SetPass(0)) {
      GL::Begin(GL::QUADS);
      float t = Time::Elapsed();
      for (int i = 0; i < 64; ++i) {
        float x = 0.5f + 0.4f * std::sin(t + i * 0.37f), y = 0.5f + 0.4f * std::cos(t * 0.7f + i * 0.21f), s = 0.03f;
        GL::TexCoord2(0, 0);
        GL::Vertex3(x + s, y + s, 0);
        GL::TexCoord2(1, 0);
        GL::Vertex3(x - s, y + s, 0);
        GL::TexCoord2(1, 1);
        GL::Vertex3(x - s, y - s, 0);
        GL::TexCoord2(0, 1);
        GL::Vertex3(x + s, y - s, 0);
      }
      GL::End();
    }
    GL::SetInvertCulling(false);
    GL::PopMatrix();
  }
};
FL_REGISTER(BenchPainter, Behaviour);
void BenchPainter::Reflect(FieldBuilder<BenchPainter>&) {}

std::filesystem::path BenchAssets() {
  auto dir = std::filesystem::temp_directory_path() / "frostlane-bench-render";
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "project.json") << R"({"scenes": ["Bench"], "layers": ["Default"]})";
  std::ofstream(dir / "scenes" / "Bench.json") << R"({"objects": []})";
  return dir;
}

RectTransform* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  return rt;
}

void BuildScene() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->GetTransform()->SetPosition({0, 34, -26});
  cam->GetTransform()->SetEulerAngles({45, 0, 0});
  cam->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>()->GetTransform()->SetEulerAngles({50, -30, 0});

  AssetDatabase* db = AssetDatabase::Current();
  const char* meshes[] = {"Box", "Sphere", "Capsule", "Cylinder", "Ramp"};
  const Color colors[] = {{0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 0.9f, 1}, {0.3f, 0.8f, 0.4f, 1}, {0.95f, 0.8f, 0.2f, 1}};
  Material* mats[4];
  for (int i = 0; i < 4; ++i) {
    mats[i] = Material::Create(Shader::Find("Lit"));
    mats[i]->SetColor(colors[i]);
  }
  for (int i = 0; i < 200; ++i) {
    GameObject* go = GameObject::Create("P" + std::to_string(i));
    go->GetTransform()->SetPosition({float(i % 20 - 10) * 1.6f, 0.5f, float(i / 20) * 2.0f});
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(db->Load<Mesh>(meshes[i % 5]));
    r->SetSharedMaterial(mats[i % 4]);
  }
  Material* stamp = Material::Create(Shader::Find("Sprites/Default"));
  for (int i = 0; i < 4; ++i) {
    RenderTexture* rt = RenderTexture::New(256, 256, 16);
    rt->Create();
    GameObject* painter = GameObject::Create("Painter" + std::to_string(i));
    auto* p = painter->AddComponent<BenchPainter>();
    p->target = rt;
    p->stamp = stamp;
    GameObject* plane = GameObject::Create("Trail" + std::to_string(i));
    plane->GetTransform()->SetPosition({float(i - 2) * 8.0f + 4.0f, 0.01f, 22});
    plane->GetTransform()->SetLocalScale({0.7f, 1, 0.7f});
    auto* r = plane->AddComponent<MeshRenderer>();
    r->SetMesh(db->Load<Mesh>("Plane"));
    Material* show = Material::Create(Shader::Find("Unlit"));
    show->SetMainTexture(rt);
    r->SetSharedMaterial(show);
  }
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  for (int i = 0; i < 20; ++i) {
    Vector2 at{0.1f + 0.2f * (i % 5), 0.1f + 0.2f * (i / 5)};
    Element("Image" + std::to_string(i), canvas->GetTransform(), at, {80, 80})
        ->GetGameObject()
        ->AddComponent<Image>()
        ->color = {1, 1, 1, 0.4f};
    auto* label = Element("Text" + std::to_string(i), canvas->GetTransform(), at + Vector2(0, 0.05f), {160, 40})
                      ->GetGameObject()
                      ->AddComponent<Text>();
    label->text = "Gold <color=orange>" + std::to_string(i * 125) + "</color>";
    label->fontSize = 24;
    auto* button = Element("Button" + std::to_string(i), canvas->GetTransform(), at - Vector2(0, 0.05f), {120, 36});
    button->GetGameObject()->AddComponent<Image>()->color = {0.2f, 0.4f, 0.9f, 1};
    button->GetGameObject()->AddComponent<Button>();
  }
}

// A host with a window on the display and frames unpaced, or null after skipping the
// benchmark with the reason.
std::unique_ptr<EngineHost> WindowedHost(benchmark::State& state, HostOptions o) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under Xvfb, e.g. xvfb-run -s \"-screen 0 540x960x24\" frostlane_bench");
    return nullptr;
  }
  Log::SetConsole(false);
  o.runtime.headless = false;
  o.settingOverrides.emplace_back("render.vsync", "false");
  auto host = std::make_unique<EngineHost>(o);
  RenderModule* rm = RenderModule::Current();
  if (!rm || !rm->HasWindow()) {
    state.SkipWithError("no window could be opened on this display");
    return nullptr;
  }
  rm->SetFramePacing(false);
  return host;
}

void BM_RenderFrame_Windowed(benchmark::State& state) {
  HostOptions o;
  o.runtime.assetDir = BenchAssets();
  o.runtime.dataDir = std::filesystem::temp_directory_path() / "frostlane-bench-render-data";
  const std::unique_ptr<EngineHost> owner = WindowedHost(state, o);
  if (!owner) return;
  EngineHost& host = *owner;
  RenderModule* rm = RenderModule::Current();
  if (!host.LoadFirstScene("Bench")) {
    state.SkipWithError("bench scene failed to load");
    return;
  }
  BuildScene();
  for (int i = 0; i < 10; ++i) rm->RunOneFrame(host.Rt(), 1.0 / 60.0);  // uploads, first compiles
  for (auto _ : state) rm->RunOneFrame(host.Rt(), 1.0 / 60.0);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  int visible = 0;
  for (Renderer* r : rm->Renderers()) visible += r->IsVisible();
  state.counters["renderers_visible"] = visible;
  state.counters["draws"] = rm->Device().Stats().meshDraws + rm->Device().Stats().vertexDraws;
}
BENCHMARK(BM_RenderFrame_Windowed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The track with the most grounds, dogs and obstacles, its race under way with the
// player held still, drawn with the race camera, the in-race screen and the snowfall.
void BM_RenderFrame_Track(benchmark::State& state) {
  // The frame a player sees: the consent form answered, no app-open ad on hand and the
  // network up (a loopback page answers the game's probe), so no form, ad screen or
  // no-network popup covers the race.
  testing_support::LoopbackServer web;
  web.Routes().Get("/probe",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  HostOptions o;
  o.runtime.dataDir = std::filesystem::temp_directory_path() / "frostlane-bench-track-data";
  o.settingOverrides = {
      {"consent.required", "false"}, {"ads.house.appOpen.fill", "false"}, {"network.probeUrl", web.Url("/probe")}};
  const std::unique_ptr<EngineHost> owner = WindowedHost(state, o);
  if (!owner) return;
  EngineHost& host = *owner;
  RenderModule* rm = RenderModule::Current();
  // The first scene brings the persistent managers; a track asked for at launch only
  // comes up after the splash's wait, so the track is loaded straight over the splash,
  // which then stays out of the way.
  if (!host.LoadFirstScene("") || !host.Rt().Scenes().LoadNow("Level_10")) {
    state.SkipWithError("Level_10 failed to load");
    return;
  }
  rm->RunOneFrame(host.Rt(), 1.0 / 60.0);
  if (!GamePlayManager::GetInstance()) {
    state.SkipWithError("Level_10 has no race");
    return;
  }
  // The camera's intro (the look over the track, the fades, the flight over the start)
  // hands over to the race camera behind the player when the race begins; it is run in
  // long frames, then a few ordinary ones let the snowfall settle.
  auto racing = [] {
    GamePlayManager* race = GamePlayManager::GetInstance();
    return race && race->IsState(GameState::Play);
  };
  for (int i = 0; i < 400 && !racing(); ++i) rm->RunOneFrame(host.Rt(), 1.0 / 20.0);
  if (!racing()) {
    state.SkipWithError("the race on Level_10 does not begin");
    return;
  }
  for (int i = 0; i < 30; ++i) rm->RunOneFrame(host.Rt(), 1.0 / 60.0);
  double draws = 0, triangles = 0;
  // The software renderer shades on threads of its own: the process's CPU time over all
  // its threads tells the frame's whole cost, less blurred by other load than wall time.
  timespec cpu0{}, cpu1{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
  for (auto _ : state) {
    rm->RunOneFrame(host.Rt(), 1.0 / 60.0);
    const RenderStats& stats = rm->Device().Stats();
    draws += stats.meshDraws + stats.vertexDraws;
    triangles += stats.triangles;
  }
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
  const double frames = double(std::max<int64_t>(1, state.iterations()));
  state.counters["process_cpu_ms_per_frame"] =
      (double(cpu1.tv_sec - cpu0.tv_sec) * 1e3 + double(cpu1.tv_nsec - cpu0.tv_nsec) * 1e-6) / frames;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws_per_frame"] = draws / frames;
  state.counters["triangles_per_frame"] = triangles / frames;
}
BENCHMARK(BM_RenderFrame_Track)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
