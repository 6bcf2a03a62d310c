// Particles inside a canvas: a system with a UIParticle is drawn by its canvas, in the
// canvas's element order, laid flat in canvas units, and no longer as scene billboards.
#include <gtest/gtest.h>

#include "../ui/UiTestSupport.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/UIParticle.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderModule.h"

using namespace ui_test;

namespace {

struct CanvasSnow : UiScene {
  CanvasSnow() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    MakeElement("Back", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}})->AddComponent<Image>()->color = Color::Red();
    GameObject* go = MakeElement("Snow", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, -100}});
    system = go->AddComponent<ParticleSystem>();
    system->Stop(true, StopBehavior::StopEmittingAndClear);
    go->AddComponent<UIParticle>();
    MakeElement("Front", canvas, {{0, 0}, {0.3f, 0.3f}, {0.5f, 0.5f}, {0, 0}})->AddComponent<Image>()->color =
        Color::Blue();
  }
  // The colours of the canvas's quads of the last frame, in draw order.
  std::vector<Color> QuadColours() const {
    std::vector<Color> out;
    const UIGeometry* g = UiModule::Current()->LastGeometry(canvas->GetComponent<Canvas>());
    for (size_t i = 0; g && i < g->vertices.size(); i += 6) out.push_back(g->vertices[i].color);
    return out;
  }
  Vector3 FirstParticleCentre() const {
    const UIGeometry* g = UiModule::Current()->LastGeometry(canvas->GetComponent<Canvas>());
    // The second quad: the first is the back image. Corners 0 and 2 of a quad are opposite.
    return (g->vertices[6].position + g->vertices[8].position) * 0.5f;
  }
  ParticleSystem* system = nullptr;
};

TEST(UIParticles, DrawnBetweenTheElementsAroundThemAndNotAsBillboards) {
  CanvasSnow s;
  ParticleSystem::Particle p;
  p.position = {20, 0, 0};
  p.size = 10;
  p.color = Color::White();
  p.startLifetime = p.remainingLifetime = 100;
  s.system->SetParticles({p, p});
  RecordingDevice* rec = RenderModule::Current()->Recorder();
  rec->ClearCalls();
  s.h.Step();
  const std::vector<Color> colours = s.QuadColours();
  ASSERT_EQ(colours.size(), 4u);
  EXPECT_EQ(colours[0], Color::Red());
  EXPECT_EQ(colours[1], Color::White());
  EXPECT_EQ(colours[2], Color::White());
  EXPECT_EQ(colours[3], Color::Blue());
  // 20 units right of the element's pivot, 100 below the top edge of a 540 x 960 screen.
  const Vector3 c = s.FirstParticleCentre();
  EXPECT_NEAR(c.x, 270 + 20, 1e-3f);
  EXPECT_NEAR(c.y, 960 - 100, 1e-3f);
  for (const RecordedCall& call : rec->Calls()) EXPECT_NE(call.mode, PrimitiveMode::Quads);  // no billboards
}

TEST(UIParticles, APitchOfNinetyTurnsTheEmissionDownTheScreen) {
  CanvasSnow s;
  s.system->GetTransform()->SetLocalEulerAngles({90, 0, 0});
  s.system->shape = ParticleShape::None;
  s.system->startSpeed = MinMax(100.0f);
  s.system->startLifetime = MinMax(10.0f);
  s.system->rateOverTime = 0;
  s.system->Play();
  s.system->Emit(1);
  s.h.StepSeconds(0.5);
  const Vector3 c = s.FirstParticleCentre();
  EXPECT_NEAR(c.x, 270, 0.5f);
  EXPECT_NEAR(c.y, 960 - 100 - 50, 2.0f);
  // Still a square facing the screen, of its size in canvas units.
  const UIGeometry* g = UiModule::Current()->LastGeometry(s.canvas->GetComponent<Canvas>());
  const Vector3 edge = g->vertices[7].position - g->vertices[6].position;  // bottom-left to top-left
  EXPECT_NEAR(edge.x, 0.0f, 1e-3f);
  EXPECT_NEAR(edge.y, 1.0f, 1e-3f);  // startSize 1
}

}  // namespace
