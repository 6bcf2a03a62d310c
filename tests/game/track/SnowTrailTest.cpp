// The snow trail: stamp mapping and melting, feet, and the surfaces of the first track
// (their redraw cadence, distance switching, start-up faults and clean-up).
#include "TrackFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

struct MappingCase {
  Vector3 pos;
  Vector2 boundScale;
  float pathScale;
  Vector2 centre;
  Vector2 halfExtents;  // at full size
};

TEST(SnowStamps, AStampIsCentredWhereItsOffsetFallsInTheTexture) {
  const MappingCase cases[] = {
      {{0, 0, 0}, {1, 1}, 1, {0.5f, 0.5f}, {1, 1}},
      // 1 unit along +x on a ground 20 wide, target without renderer (size 1).
      {{1, 0, 0}, {1.0f / 20, 1.0f / 20}, 1, {0.45f, 0.5f}, {0.05f, 0.05f}},
      {{-2, 5, 4}, {0.1f, 0.05f}, 2, {0.7f, 0.3f}, {0.2f, 0.1f}},
  };
  for (const MappingCase& c : cases) {
    PosInfo stamp;
    stamp.pos = c.pos;
    stamp.genVertices(c.boundScale, c.pathScale);
    EXPECT_NEAR(stamp.baseScale.x, c.centre.x, 1e-6f);
    EXPECT_NEAR(stamp.baseScale.y, c.centre.y, 1e-6f);
    stamp.updateTime(0, 1);  // full size: k = 1
    const Vector3 t = stamp.TimeScale();
    EXPECT_NEAR(t.x, c.halfExtents.x, 1e-6f);
    EXPECT_NEAR(t.y, c.halfExtents.y, 1e-6f);
    EXPECT_EQ(stamp.verts[0], Vector3(c.centre.x + t.x, c.centre.y + t.y, 0));
    EXPECT_EQ(stamp.verts[1], Vector3(c.centre.x - t.x, c.centre.y + t.y, 0));
    EXPECT_EQ(stamp.verts[2], Vector3(c.centre.x - t.x, c.centre.y - t.y, 0));
    EXPECT_EQ(stamp.verts[3], Vector3(c.centre.x + t.x, c.centre.y - t.y, 0));
  }
}

TEST(SnowStamps, AStampMeltsFromFullSizeTo40PercentOfIt) {
  PosInfo stamp;
  stamp.step = 0.7f;
  stamp.genVertices({0.1f, 0.1f}, 1);
  const float dt = 1.0f / 60, melt = 0.3f;
  int updates = 0;
  float previous = 1;
  while (stamp.time <= melt) {
    stamp.updateTime(dt, melt);
    ++updates;
    EXPECT_NEAR(stamp.time, updates * 0.7f / 60, 1e-5f);
    EXPECT_LT(stamp.TimeScale().x, previous);
    previous = stamp.TimeScale().x;
  }
  // Drawn after 25 updates, expired at the 26th.
  EXPECT_EQ(updates, 26);
  EXPECT_NEAR(stamp.TimeScale().x, 0.1f * ((1 - stamp.time / melt) * 0.6f + 0.4f), 1e-6f);
  EXPECT_LT(stamp.TimeScale().x, 0.1f * 0.4f);
}

TEST(SnowFeet, FeetLayMeltAndDropStampsAndFreezeWithoutATarget) {
  HarnessOptions o;
  o.assetDir = FROSTLANE_TEST_DATA "/track/assets";
  Harness h(o);
  ASSERT_TRUE(h.LoadScene("Empty"));
  GameObject* racer = GameObject::Create("Racer");
  racer->GetTransform()->SetPosition({2, 0, 3});
  FootInfo foot;
  foot.targetObject = racer;
  foot.snowInterval = 5;  // one stamp, then a long countdown
  foot.updateStep(1.0f / 60, {0, 0, 0}, {0, 0, 0});
  ASSERT_EQ(foot.posList.size(), 1u);
  EXPECT_EQ(foot.posList[0].pos, Vector3(2, 0, 3));
  const float step = foot.posList[0].step;
  EXPECT_GE(step, 0.4f);
  EXPECT_LE(step, 2.0f);
  int updates = 1;
  while (!foot.posList.empty() && updates < 1000) {
    foot.updateStep(1.0f / 60, {0, 0, 0}, {0, 0, 0});
    ++updates;
  }
  EXPECT_EQ(updates, int(std::floor(0.3f * 60 / step)) + 1);

  // The height gate: no stamps while the gate object is at or above the limit.
  FootInfo gated;
  gated.targetObject = racer;
  gated.attachObject = racer;
  gated.attachOffsetY = 0;
  gated.updateStep(0.02f, {0, 0, 0}, {0, 0, 0});
  EXPECT_TRUE(gated.posList.empty());
  racer->GetTransform()->SetPosition({2, -1, 3});
  gated.updateStep(0.02f, {0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(gated.posList.size(), 1u);

  // A foot whose target is gone neither lays nor melts.
  Object::DestroyImmediate(racer);
  const float clock = gated.posList[0].time;
  gated.updateStep(0.02f, {0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(gated.posList.size(), 1u);
  EXPECT_EQ(gated.posList[0].time, clock);
}

TEST_F(TrackTest, RacersAreListedOnceAndRemovedOnlyWhenListed) {
  SnowGround* snow = Snow(1);
  snow->AddCharacterOnGround(AgentType::GreenBot);
  snow->AddCharacterOnGround(AgentType::GreenBot);
  snow->RemoveCharacterOnGround(AgentType::YellowBot);
  EXPECT_EQ(snow->ListAgentOnGround(), std::vector<AgentType>{AgentType::GreenBot});
  // One foot per racer of the roster, and the track's grounds are 16 wide.
  EXPECT_EQ(snow->snowGroundAdvance.size(), 4u);
  EXPECT_NEAR(snow->UvSize().x, 16.0f, 1e-4f);
  EXPECT_NEAR(snow->snowGroundAdvance.at(AgentType::Player).boundScale.x, 1.0f / 16, 1e-6f);
}

TEST_F(TrackTest, TheTrailIsRedrawnTenTimesASecondWhileRacersAreOnItsGround) {
  auto& rec = *RenderModule::Current()->Recorder();
  SnowGround* snow = Snow(0);
  ASSERT_NE(snow->PathRT(), nullptr);
  EXPECT_EQ(snow->PathRT()->Width(), 256);
  rec.ClearCalls();
  h.StepSeconds(1.0);
  int clears = 0, quads = 0;
  for (const RecordedCall* c : rec.CallsInto(snow->PathRT())) {
    clears += c->kind == RecordedCall::Kind::Clear;
    if (c->kind == RecordedCall::Kind::Draw) {
      EXPECT_EQ(c->mode, PrimitiveMode::Quads);
      EXPECT_EQ(c->material, snow->FootMat());
      EXPECT_TRUE(c->invertCulling);
      quads += int(c->vertices.size() / 4);
    }
  }
  EXPECT_NEAR(clears, 10, 1);
  EXPECT_GT(quads, 0);
  // The ground's own material reads the trail.
  Material* own = h.Find("Ground_0_Start/Snow")->GetComponent<Renderer>()->GetSharedMaterial();
  EXPECT_EQ(own->GetTexture("_PathTex"), snow->PathRT());

  // Nobody on the ground: nothing is drawn any more.
  for (AgentType a : {AgentType::Player, AgentType::BlueBot, AgentType::GreenBot, AgentType::YellowBot})
    snow->RemoveCharacterOnGround(a);
  rec.ClearCalls();
  h.StepSeconds(0.5);
  EXPECT_TRUE(rec.CallsInto(snow->PathRT()).empty());
}

TEST_F(TrackTest, ASurfaceWorksOnlyWithin50UnitsOfThePlayerAlongTheTrack) {
  // Without a camera every surface is out of view; the distance routine decides alone.
  Camera::Main()->SetEnabled(false);
  h.Step(2);
  Character* p = Player();
  const float groundZ = Snow(1)->GetTransform()->Position().z;
  const std::pair<float, bool> cases[] = {{50.0f, true}, {50.01f, false}, {-50.0f, true}, {-50.5f, false}};
  for (auto [beyond, on] : cases) {
    SCOPED_TRACE(beyond);
    p->GetComponent<Rigidbody>()->SetIsKinematic(true);  // stays where it is put
    Put(p, {-5.25f, 0.1f, groundZ + beyond});
    h.StepSeconds(1.05);
    EXPECT_EQ(Snow(1)->IsEnabled(), on);
  }
}

TEST(SnowSurface, StartUpFaultsAreReportedAndTheTrailGoesWithItsGround) {
  HarnessOptions o;
  o.assetDir = FROSTLANE_TEST_DATA "/track/assets";
  Harness h(o);
  ASSERT_TRUE(h.LoadScene("Empty"));
  GameObject* bare = GameObject::Create("Bare");
  bare->AddComponent<SnowGround>();
  GameObject* flat = GameObject::Create("Flat");
  flat->GetTransform()->SetLocalScale({0, 1, 2});
  auto* mr = flat->AddComponent<MeshRenderer>();
  mr->SetMesh(AssetDatabase::Current()->Load<Mesh>("Plane"));
  auto* snow = flat->AddComponent<SnowGround>();
  h.Step();
  EXPECT_TRUE(h.LogContains("'Bare' has no renderer", LogLevel::Error));
  EXPECT_TRUE(h.LogContains("no extent along x", LogLevel::Error));
  EXPECT_TRUE(h.LogContains("no stamp shader", LogLevel::Error));  // not shipped with these test assets
  EXPECT_EQ(snow->UvSize(), Vector2(1, 20));
  EXPECT_EQ(snow->FootMat(), nullptr);
  snow->AddCharacterOnGround(AgentType::Player);
  h.StepSeconds(0.3);  // no stamp material: nothing to draw, nothing breaks

  Ref<RenderTexture> rt = snow->PathRT();
  Ref<Material> copy = mr->GetSharedMaterial();
  ASSERT_TRUE(rt);
  ASSERT_TRUE(copy);
  Object::Destroy(flat);
  h.Step();
  EXPECT_FALSE(rt);
  EXPECT_FALSE(copy);
}

}  // namespace
