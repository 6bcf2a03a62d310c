// Particles reach the screen: every live particle of an active system is drawn as a
// camera-facing quad with its current colour, size and rotation, at its world place
// whichever space it is simulated in. Headless, the recording device sees the quads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

struct Quad {
  Vector3 corners[4];
  Color color;
  const Texture* texture;
  Vector3 Centre() const { return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f; }
  // Half-extent vectors along the quad's own x (first to second corner) and y.
  Vector3 HalfX() const { return (corners[1] - corners[0]) * 0.5f; }
  Vector3 HalfY() const { return (corners[3] - corners[0]) * 0.5f; }
};

class ParticleDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Empty"));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }
  // A system that emits nothing by itself and holds the given particles still.
  ParticleSystem* MakeSystem(SimulationSpace space, std::vector<ParticleSystem::Particle> particles) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->Stop(true, StopBehavior::StopEmittingAndClear);
    ps->playOnAwake = false;
    ps->simulationSpace = space;
    for (auto& p : particles) p.startLifetime = p.remainingLifetime = 100.0f;
    ps->SetParticles(particles);
    return ps;
  }
  static ParticleSystem::Particle At(Vector3 position, float size = 1.0f, Color color = Color::White(),
                                     float rotation = 0.0f) {
    ParticleSystem::Particle p;
    p.position = position;
    p.size = size;
    p.color = color;
    p.rotation = rotation;
    return p;
  }
  // The billboard quads the cameras drew in the next frame.
  std::vector<Quad> DrawnQuads() {
    RecordingDevice* rec = RenderModule::Current()->Recorder();
    rec->ClearCalls();
    h.Step();
    std::vector<Quad> out;
    for (const RecordedCall& c : rec->Calls()) {
      if (c.kind != RecordedCall::Kind::Draw || c.mode != PrimitiveMode::Quads) continue;
      for (size_t i = 0; i + 3 < c.vertices.size(); i += 4)
        out.push_back({{c.vertices[i].position, c.vertices[i + 1].position, c.vertices[i + 2].position,
                        c.vertices[i + 3].position},
                       c.vertices[i].color,
                       c.texture});
    }
    return out;
  }

  Harness h{[] {
    HarnessOptions o;
    o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/render/assets";
    return o;
  }()};
};

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(ParticleDrawing, EachParticleIsAQuadWithItsColourSizeAndRotation) {
  MakeSystem(SimulationSpace::World,
             {At({1, 2, 0}, 0.5f, Color{1, 0, 0, 1}), At({-2, 0, 4}, 2.0f, Color{0, 1, 0, 0.5f}, 90.0f)});
  std::vector<Quad> quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 2u);
  // Farthest first: the rotated green one stands 4 units further away.
  const Quad& green = quads[0];
  const Quad& red = quads[1];
  ExpectNear(red.Centre(), {1, 2, 0});
  ExpectNear(red.HalfX(), {0.25f, 0, 0});  // the camera looks along +z: quads lie in x and y
  ExpectNear(red.HalfY(), {0, 0.25f, 0});
  EXPECT_EQ(red.color, (Color{1, 0, 0, 1}));
  ExpectNear(green.Centre(), {-2, 0, 4});
  ExpectNear(green.HalfX(), {0, 1, 0});  // a quarter turn counter-clockwise
  ExpectNear(green.HalfY(), {-1, 0, 0});
  EXPECT_EQ(green.color, (Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(red.texture, Texture2D::White());  // no sprite: a plain square
}

TEST_F(ParticleDrawing, LocalSystemsDrawWhereTheirObjectCarriesThem) {
  ParticleSystem* ps = MakeSystem(SimulationSpace::Local, {At({1, 0, 0})});
  Transform* t = ps->GetTransform();
  t->SetPosition({0, 1, 5});
  t->SetEulerAngles({0, 90, 0});  // local +x points along world -z
  std::vector<Quad> quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 1u);
  ExpectNear(quads[0].Centre(), {0, 1, 4});
  t->SetPosition({3, 1, 5});
  quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 1u);
  ExpectNear(quads[0].Centre(), {3, 1, 4});
  // The quad still faces the camera, not the system's turned axes.
  ExpectNear(quads[0].HalfX(), {0.5f, 0, 0});
}

TEST_F(ParticleDrawing, OverLifeCurvesSpritesAndWhatIsNotDrawn) {
  ParticleSystem* ps = MakeSystem(SimulationSpace::World, {At({0, 0, 0}, 2.0f)});
  ps->colorOverLifetime = {{0.0f, Color{1, 1, 1, 1}}, {1.0f, Color{1, 1, 1, 0}}};
  ps->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
  ps->Particles()[0].remainingLifetime = 75.0f;  // a quarter through its life
  ps->sprite = AssetDatabase::Current()->Load<Sprite>("sprites/Dot.png");
  std::vector<Quad> quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 1u);
  const ParticleSystem::Particle& p = ps->Particles()[0];
  EXPECT_NEAR(quads[0].color.a, ps->CurrentColor(p).a, 1e-6f);
  EXPECT_NEAR(quads[0].HalfX().x * 2.0f, ps->CurrentSize(p), 1e-4f);
  EXPECT_NEAR(ps->CurrentSize(p), 1.5f, 0.05f);
  EXPECT_EQ(quads[0].texture, ps->sprite->GetTexture());

  // Fully transparent particles and switched-off systems draw nothing.
  ps->Particles()[0].color.a = 0.0f;
  EXPECT_TRUE(DrawnQuads().empty());
  ps->Particles()[0].color.a = 1.0f;
  ps->SetEnabled(false);
  EXPECT_TRUE(DrawnQuads().empty());
  ps->SetEnabled(true);
  EXPECT_EQ(DrawnQuads().size(), 1u);
}

}  // namespace
