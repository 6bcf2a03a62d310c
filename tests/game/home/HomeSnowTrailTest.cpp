// The home screen's snow: always-on feet, the height gate, the redraw cadence, a foot
// without a stamp image, and a surface without a mesh.
#include <gtest/gtest.h>

#include "_InGame/Scripts/SnowTrail/EffectSnowGroundHome.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/harness/Harness.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

struct HomeSnow : ::testing::Test {
  Harness h;
  GameObject* walker = nullptr;
  GameObject* lifted = nullptr;
  EffectSnowGroundHome* snow = nullptr;

  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("HomeScene"));
    GameObject* ground = GameObject::Create("HomeSnow");
    ground->GetTransform()->SetLocalScale({2, 1, 2});  // the plane is 10 x 10: 20 x 20
    auto* mr = ground->AddComponent<MeshRenderer>();
    mr->SetMesh(AssetDatabase::Current()->Load<Mesh>("Plane"));
    mr->SetSharedMaterial(AssetDatabase::Current()->Load<Material>("materials/Track/SnowGround"));
    walker = GameObject::Create("Walker");
    lifted = GameObject::Create("Lifted");
    lifted->GetTransform()->SetPosition({0, 2, 0});
    snow = ground->AddComponent<EffectSnowGroundHome>();
    FootInfo free, gated;
    free.targetObject = walker;
    free.snowShape = AssetDatabase::Current()->Load<Texture>("sprites/Track/SnowStamp");
    free.snowInterval = 0.01f;  // below a frame: a stamp at every update
    free.snowMeltTime = 5;
    gated = free;
    gated.targetObject = lifted;
    gated.attachObject = lifted;
    gated.attachOffsetY = 1;
    gated.snowShape = {};  // drawn all the same, with no image
    snow->snowGroundAdvance = {free, gated};
    h.Step();
  }
};

TEST_F(HomeSnow, FeetStampTenTimesASecondAndTheHeightGateHoldsBackALiftedFoot) {
  ASSERT_NE(snow->PathRT(), nullptr);
  EXPECT_EQ(snow->UvSize(), Vector2(20, 20));
  EXPECT_NEAR(snow->snowGroundAdvance[0].boundScale.x, 1.0f / 20, 1e-6f);

  auto& rec = *RenderModule::Current()->Recorder();
  rec.ClearCalls();
  h.StepSeconds(1.0);
  int clears = 0, draws = 0;
  for (const RecordedCall* c : rec.CallsInto(snow->PathRT())) {
    clears += c->kind == RecordedCall::Kind::Clear;
    draws += c->kind == RecordedCall::Kind::Draw;
  }
  EXPECT_NEAR(clears, 10, 1);
  EXPECT_GT(draws, 0);
  // One stamp per update of a tenth of a second, whatever the foot's own interval.
  EXPECT_NEAR(double(snow->snowGroundAdvance[0].posList.size()), 10, 1);
  EXPECT_TRUE(snow->snowGroundAdvance[1].posList.empty());

  // Lowered below its gate, the second foot stamps too; raised to exactly the gate, it stops.
  lifted->GetTransform()->SetPosition({0, 0.5f, 0});
  h.StepSeconds(0.5);
  const size_t laid = snow->snowGroundAdvance[1].posList.size();
  EXPECT_GT(laid, 0u);
  lifted->GetTransform()->SetPosition({0, 1, 0});
  h.StepSeconds(0.5);
  EXPECT_EQ(snow->snowGroundAdvance[1].posList.size(), laid);
}

TEST_F(HomeSnow, AnEmptyListStillClearsTheTrailAndAMeshlessSurfaceDrawsNothing) {
  snow->snowGroundAdvance.clear();
  auto& rec = *RenderModule::Current()->Recorder();
  rec.ClearCalls();
  h.StepSeconds(0.5);
  int clears = 0;
  for (const RecordedCall* c : rec.CallsInto(snow->PathRT())) clears += c->kind == RecordedCall::Kind::Clear;
  EXPECT_NEAR(clears, 5, 1);

  GameObject* bare = GameObject::Create("Bare");
  auto* none = bare->AddComponent<EffectSnowGroundHome>();
  h.StepSeconds(0.3);
  EXPECT_EQ(none->PathRT(), nullptr);
}

}  // namespace
