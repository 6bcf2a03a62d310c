#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "engine/render/StaticBatch.h"

using namespace engine;
using namespace render_test;

namespace {

// Every triangle's winding agrees with its vertex normals, which are unit length.
void ExpectSoundTriangles(const Mesh& m, const std::string& name) {
  const auto& v = m.Vertices();
  const auto& idx = m.Indices();
  ASSERT_FALSE(idx.empty()) << name;
  ASSERT_EQ(idx.size() % 3, 0u) << name;
  for (uint32_t i : idx) ASSERT_LT(i, v.size()) << name;
  for (const auto& x : v) EXPECT_NEAR(glm::length(x.normal), 1.0f, 1e-4f) << name;
  for (size_t t = 0; t < idx.size(); t += 3) {
    const MeshVertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
    Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The engine's frame is left-handed: a front face's cross product points inward.
    EXPECT_LE(glm::dot(face, a.normal + b.normal + c.normal), 1e-6f) << name << " triangle " << t / 3;
  }
}

TEST(SceneryMeshes, ShapesAreClosedTheirSizeAndFaceOutward) {
  Harness h(Assets());
  struct Case {
    const char* name;
    Vector3 min, max;
    float tolerance;
  } cases[] = {
      {"Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-4f},
      {"Pine", {-0.5f, 0.0f, -0.4755f}, {0.5f, 1.6f, 0.4755f}, 1e-3f},  // ten sides
      {"Fence", {-1.0f, 0.0f, -0.09f}, {1.0f, 1.0f, 0.09f}, 1e-4f},
      {"Hill", {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 1e-4f},
      {"Rock", {-0.6f, 0.0f, -0.6f}, {0.6f, 0.6f, 0.6f}, 0.15f},
      {"PineSnow", {-0.35f, 0.29f, -0.35f}, {0.35f, 1.62f, 0.35f}, 0.03f},
  };
  for (const auto& c : cases) {
    Mesh* m = AssetDatabase::Current()->Load<Mesh>(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    ExpectSoundTriangles(*m, c.name);
    const Bounds& b = m->LocalBounds();
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(b.Min()[k], c.min[k], c.tolerance) << c.name << " axis " << k;
      EXPECT_NEAR(b.Max()[k], c.max[k], c.tolerance) << c.name << " axis " << k;
    }
  }
  // A rock rests on y = 0 and every face looks away from its middle.
  Mesh* rock = AssetDatabase::Current()->Load<Mesh>("Rock");
  const Vector3 mid = rock->LocalBounds().center;
  for (const auto& v : rock->Vertices()) EXPECT_GT(glm::dot(v.normal, v.position - mid), -0.05f);
}

TEST(SceneryMeshes, TheConeHasAFlatBaseAndASlopedSide) {
  Harness h(Assets());
  Mesh* cone = AssetDatabase::Current()->Load<Mesh>("Cone");
  // Two runs of the profile, each a ring of 21 vertex pairs, each a fan of 20 triangles.
  EXPECT_EQ(cone->Vertices().size(), 2u * 21u * 2u);
  EXPECT_EQ(cone->Indices().size(), 2u * 20u * 3u);
  const float slopeY = 1.0f / std::sqrt(5.0f);  // the side's normal for a 1 x 1 cone
  for (const auto& v : cone->Vertices()) {
    if (v.normal.y < -0.99f) {
      EXPECT_NEAR(v.position.y, -0.5f, 1e-5f);
    } else {
      EXPECT_NEAR(v.normal.y, slopeY, 1e-4f);
      // Around the axis the normal points the way the point lies.
      if (glm::length(Vector2(v.position.x, v.position.z)) > 0.01f)
        EXPECT_GT(v.normal.x * v.position.x + v.normal.z * v.position.z, 0.0f);
    }
  }
}

struct ShadowScene {
  Harness h{Assets()};
  LayerMask ground = LayerMask::GetMask({"Hidden"});
  MeshRenderer* Slab(Vector3 at, Vector3 size, int layer) {
    MeshRenderer* r = MakePrimitive("Box", at, "Slab");
    r->GetTransform()->SetLocalScale(size);
    r->GetGameObject()->SetLayer(layer);
    return r;
  }
  BlobShadow* Caster(Vector3 at) {
    GameObject* go = GameObject::Create("Caster");
    go->GetTransform()->SetPosition(at);
    auto* s = go->AddComponent<BlobShadow>();
    s->groundLayers = ground;
    s->radius = 0.5f;
    s->fadeHeight = 6.0f;
    s->color.a = 0.4f;
    return s;
  }
};

TEST(BlobShadows, LieOnTheHighestGroundBelowAndFadeWithHeight) {
  ShadowScene s;
  const int hidden = LayerMask::NameToLayer("Hidden");
  s.Slab({0, -0.5f, 0}, {20, 1, 20}, hidden);  // floor, top at 0
  s.Slab({4, 1.0f, 0}, {2, 2, 2}, hidden);     // a block, top at 2, x in [3, 5]
  s.Slab({-4, 2.5f, 0}, {2, 1, 2}, 0);         // not on a ground layer
  BlobShadow* shadow = s.Caster({0, 3, 0});
  BlobShadow::Placement p;

  ASSERT_TRUE(shadow->FindPlacement(p));
  EXPECT_NEAR(p.centre.y, 0.03f, 1e-4f);
  EXPECT_NEAR(p.alpha, 0.4f * 0.5f, 1e-5f);  // halfway to fadeHeight
  EXPECT_NEAR(p.radius, 0.5f * (0.6f + 0.4f * 0.5f), 1e-5f);

  struct Case {
    Vector3 at;
    bool found;
    float groundY;
  } cases[] = {
      {{4, 2.04f, 0}, true, 2.0f},   // standing on the block
      {{4, 1.0f, 0}, true, 0.0f},    // beside it, lower than its top
      {{-4, 0.5f, 0}, true, 0.0f},   // under the slab of another layer
      {{50, 1.0f, 0}, false, 0.0f},  // over nothing
      {{0, 6.5f, 0}, false, 0.0f},   // too high: faded out
  };
  for (const auto& c : cases) {
    shadow->GetTransform()->SetPosition(c.at);
    ASSERT_EQ(shadow->FindPlacement(p), c.found) << c.at.x << "," << c.at.y;
    if (c.found) EXPECT_NEAR(p.centre.y, c.groundY + 0.03f, 1e-4f) << c.at.x << "," << c.at.y;
  }

  // Its own parts are not its ground; a bigger object casts a bigger shadow.
  shadow->GetTransform()->SetPosition({0, 1, 0});
  MeshRenderer* own = MakePrimitive("Box", {0, 0.5f, 0}, "Own");
  own->GetGameObject()->SetLayer(hidden);
  own->GetTransform()->SetParent(shadow->GetTransform());
  ASSERT_TRUE(shadow->FindPlacement(p));
  EXPECT_NEAR(p.centre.y, 0.03f, 1e-4f);
  const float r1 = p.radius;
  shadow->GetTransform()->SetLocalScale({2, 2, 2});
  ASSERT_TRUE(shadow->FindPlacement(p));
  EXPECT_NEAR(p.radius, 2 * r1, 1e-4f);
}

TEST(StaticBatches, MergeRenderersByMaterialInTheRootFrame) {
  Harness h(Assets());
  Material* a = Material::Create(Shader::Find("Lit"));
  Material* b = Material::Create(Shader::Find("Unlit"));
  a->SetName("Pine");
  b->SetName("Snow");
  GameObject* root = GameObject::Create("Decor");
  root->GetTransform()->SetPosition({10, 0, 0});
  auto child = [&](const char* mesh, Vector3 at, Material* m) {
    MeshRenderer* r = MakePrimitive(mesh, at, mesh);
    r->GetTransform()->SetParent(root->GetTransform());
    r->SetSharedMaterial(m);
    return r;
  };
  MeshRenderer* box1 = child("Box", {11, 0, 0}, a);
  MeshRenderer* box2 = child("Box", {13, 0, 0}, a);
  box2->GetTransform()->SetLocalScale({-1, 1, 1});  // mirrored
  MeshRenderer* ball = child("Sphere", {10, 5, 0}, b);
  MeshRenderer* off = child("Box", {20, 0, 0}, a);
  off->SetEnabled(false);
  const size_t before = RenderModule::Current()->Renderers().size();

  Ref<GameObject> sources[] = {box1->GetGameObject(), box2->GetGameObject(), ball->GetGameObject()};
  Ref<GameObject> kept = off->GetGameObject();
  auto* batch = root->AddComponent<StaticBatch>();
  h.Step();  // merges before its first frame
  EXPECT_EQ(RenderModule::Current()->Renderers().size(), before - 3 + 2);
  // What held only merged meshes is gone at the end of that frame; the switched-off box
  // was not merged and stays.
  for (auto& m : sources) EXPECT_FALSE(m);
  EXPECT_TRUE(kept);

  Transform* batchA = root->GetTransform()->Find("Batch " + a->Name());
  ASSERT_NE(batchA, nullptr);
  auto* merged = batchA->GetGameObject()->GetComponent<MeshRenderer>();
  EXPECT_EQ(merged->GetSharedMaterial(), a);
  // Nothing draws a headless batch: it keeps its bounds, and merges its vertices again
  // for whoever asks for them.
  EXPECT_FALSE(merged->GetMesh()->GeometryInMemory());
  EXPECT_NEAR(merged->GetBounds().center.x, 12.0f, 1e-4f);
  EXPECT_EQ(merged->GetMesh()->Vertices().size(), 2u * 24u);
  EXPECT_TRUE(merged->GetMesh()->GeometryInMemory());
  EXPECT_EQ(merged->GetMesh()->Indices().size(), 2u * 36u);
  ExpectSoundTriangles(*merged->GetMesh(), "batch");
  // In the root's frame the two boxes span x 0.5 .. 3.5; in the world they stay put.
  const Bounds& local = merged->GetMesh()->LocalBounds();
  EXPECT_NEAR(local.Min().x, 0.5f, 1e-4f);
  EXPECT_NEAR(local.Max().x, 3.5f, 1e-4f);
  EXPECT_NEAR(merged->GetBounds().center.x, 12.0f, 1e-4f);
  EXPECT_EQ(batch->Combine(), 0);  // nothing left to merge
}

// The opaque scene goes queue by queue, each nearest first (a long ground reaching the
// camera before what stands behind it; a later queue, for what is mostly hidden, after
// all of them however near), the sky after it at the far plane where the depth test
// keeps it behind everything drawn, and what is see-through last, farthest first.
TEST(RenderEnvironments, OpaqueNearestFirstThenTheSkyBehindItThenTransparent) {
  Harness h(Assets());
  Camera* cam = MakeCamera("Main Camera", {0, 1, 0});
  cam->clearFlags = CameraClearFlags::Skybox;
  GameObject::Create("Environment")->AddComponent<RenderEnvironment>();
  Material* glass = Material::Create(Shader::Find("Unlit/Transparent"));
  MeshRenderer* far = MakePrimitive("Box", {0, 1, 30}, "Far");
  MeshRenderer* ground = MakePrimitive("Box", {0, 0, 40}, "Ground");
  ground->GetTransform()->SetLocalScale({10, 0.1f, 80});  // from behind the camera to z = 80
  MeshRenderer* near = MakePrimitive("Box", {0, 1, 5}, "Near");
  Material* hidden = Material::Create(Shader::Find("Lit"));
  hidden->SetRenderQueue(2450);
  MeshRenderer* late = MakePrimitive("Box", {0, 1, 3}, "Late");
  late->SetSharedMaterial(hidden);
  MeshRenderer* glassFar = MakePrimitive("Box", {1, 1, 20}, "GlassFar");
  MeshRenderer* glassNear = MakePrimitive("Box", {1, 1, 10}, "GlassNear");
  glassFar->SetSharedMaterial(glass);
  glassNear->SetSharedMaterial(glass);
  h.Step();  // visibility settles
  RecordingDevice& rec = *RenderModule::Current()->Recorder();
  rec.ClearCalls();
  h.Step();
  std::vector<std::string> order;
  const RecordedCall* sky = nullptr;
  for (const auto& c : rec.Calls()) {
    if (c.kind == RecordedCall::Kind::Mesh) {
      for (MeshRenderer* r : {far, ground, near, late, glassFar, glassNear})
        if (c.model == r->GetTransform()->LocalToWorldMatrix()) order.push_back(r->GetGameObject()->Name());
    } else if (c.kind == RecordedCall::Kind::Draw && !sky) {
      sky = &c;
      order.push_back("sky");
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Ground", "Near", "Far", "Late", "sky", "GlassFar", "GlassNear"}));
  ASSERT_NE(sky, nullptr);
  for (const auto& v : sky->vertices) EXPECT_EQ(v.position.z, 1.0f);  // on the far plane
  const RenderState& st = sky->material->GetShader()->State();
  EXPECT_TRUE(st.zTest);
  EXPECT_FALSE(st.zWrite);
  EXPECT_EQ(st.blend, BlendMode::Off);
}

// A floor far below the track that reaches behind the camera (the valley under a whole
// track) is not the nearest thing in view: drawn first, it would be shaded over the
// whole screen and then covered by the grounds in front of it.
TEST(RenderEnvironments, DeepFloorReachingBehindTheCameraIsDrawnAfterTheGroundsAboveIt) {
  Harness h(Assets());
  MakeCamera("Main Camera", {0, 10, 0}, {45, 0, 0});
  MeshRenderer* valley = MakePrimitive("Box", {0, -13, 0}, "Valley");
  valley->GetTransform()->SetLocalScale({120, 1, 320});
  MeshRenderer* ground = MakePrimitive("Box", {0, 0, 20}, "Ground");
  ground->GetTransform()->SetLocalScale({10, 0.1f, 40});
  MeshRenderer* racer = MakePrimitive("Box", {0, 1, 10}, "Racer");
  h.Step();
  RecordingDevice& rec = *RenderModule::Current()->Recorder();
  rec.ClearCalls();
  h.Step();
  std::vector<std::string> order;
  for (const auto& c : rec.Calls())
    if (c.kind == RecordedCall::Kind::Mesh)
      for (MeshRenderer* r : {valley, ground, racer})
        if (c.model == r->GetTransform()->LocalToWorldMatrix()) order.push_back(r->GetGameObject()->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"Ground", "Racer", "Valley"}));
}

TEST(RenderEnvironments, SetAmbientFogAndSkyAndStepAsideWhenOff) {
  Harness h(Assets());
  Camera* cam = MakeCamera("Main Camera", {0, 2, -5});
  cam->clearFlags = CameraClearFlags::Skybox;
  SceneLighting plain = SceneLightingFor(*cam);
  EXPECT_EQ(plain.ambientSky, plain.ambient);
  EXPECT_EQ(plain.ambientGround, plain.ambient);
  EXPECT_EQ(plain.fogColor.a, 0.0f);
  EXPECT_EQ(plain.cameraPosition, Vector3(0, 2, -5));

  GameObject* go = GameObject::Create("Environment");
  auto* env = go->AddComponent<RenderEnvironment>();
  env->fogStartDistance = 10;
  env->fogEndDistance = 50;
  env->fogDensity = 0.8f;
  SceneLighting l = SceneLightingFor(*cam);
  EXPECT_EQ(l.ambientSky, env->ambientSkyColor);
  EXPECT_EQ(l.ambientGround, env->ambientGroundColor);
  EXPECT_FLOAT_EQ(l.fogColor.a, 0.8f);
  EXPECT_FLOAT_EQ(l.fogStart, 10.0f);
  EXPECT_FLOAT_EQ(l.fogEnd, 50.0f);

  // The sky: pale at the horizon and below, the top colour straight up.
  EXPECT_EQ(env->SkyColor({0, 0, 1}), env->skyHorizonColor);
  EXPECT_EQ(env->SkyColor({0, -1, 0}), env->skyHorizonColor);
  EXPECT_EQ(env->SkyColor({0, 1, 0}), env->skyTopColor);

  // A camera clearing to the sky paints it after the clear, bluer at the top.
  RecordingDevice& rec = *RenderModule::Current()->Recorder();
  rec.ClearCalls();
  h.Step();
  const RecordedCall* sky = nullptr;
  for (const auto& c : rec.Calls())
    if (c.kind == RecordedCall::Kind::Draw && !sky) sky = &c;
  ASSERT_NE(sky, nullptr);
  float topBlue = 1, bottomRed = 0;
  for (const auto& v : sky->vertices) {
    if (v.position.y > 0.99f) topBlue = std::min(topBlue, v.color.r);
    if (v.position.y < -0.99f) bottomRed = std::max(bottomRed, v.color.r);
  }
  EXPECT_LT(topBlue, bottomRed);  // less red up high: deeper blue

  env->SetEnabled(false);
  EXPECT_EQ(SceneLightingFor(*cam).fogColor.a, 0.0f);
  rec.ClearCalls();
  h.Step();
  for (const auto& c : rec.Calls()) EXPECT_NE(c.kind, RecordedCall::Kind::Draw);
}

}  // namespace
