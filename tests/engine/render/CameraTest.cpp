/*
 * Compares camera projection with values worked out by hand, both from world to view and back,
 * then checks which camera is main and how mesh and renderer bounds are sized. Viewport
 * coordinates run from 0 to 1 and screen coordinates up to 540 x 960, both with y upwards, and
 * their z is the distance ahead of the camera. Each test builds its Harness first, as the cameras,
 * primitives and asset lookups depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/math/Mathf.h"

using namespace engine;
using namespace render_test;

namespace {

// The tolerance is absolute and applies to each component alone, be it a fraction of the view, a
// pixel or a depth.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraMaths, WorldToViewportMatchesTheFrustumEdges) {
  Harness h(Assets());
  Camera* cam = MakeCamera();  // 60 degrees vertical, 540 x 960
  // Half of the 60 degrees gives tan 30, about 0.577. At depth 10 the view therefore reaches 5.77
  // up and, times the aspect of 0.5625, 3.25 to the side.
  const float t = std::tan(30.0f * Mathf::Deg2Rad), aspect = 540.0f / 960.0f;
  struct Case {
    Vector3 world, viewport;
  } cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f, 10}},
      {{0, 10 * t, 10}, {0.5f, 1.0f, 10}},
      {{0, -10 * t, 10}, {0.5f, 0.0f, 10}},
      {{10 * t * aspect, 0, 10}, {1.0f, 0.5f, 10}},
      {{-5 * t * aspect, 0, 5}, {0.0f, 0.5f, 5}},
  };
  for (const Case& c : cases) ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
  ExpectNear(cam->WorldToScreenPoint({0, 10 * t, 10}), {270, 960, 10});
  // Behind the camera the depth is negative, which is how the game tells "off screen".
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0.0f);
  EXPECT_FLOAT_EQ(cam->Aspect(), aspect);
}

TEST(CameraMaths, ViewportPointsRoundTripThroughAMovedCamera) {
  Harness h(Assets());
  // The camera is shifted and turned on two axes, so a mistake in the view transform cannot hide
  // behind zeros.
  Camera* cam = MakeCamera("Main Camera", {3, 5, -10}, {30, 45, 0});
  for (Vector3 v : {Vector3(0.5f, 0.5f, 7), Vector3(0.1f, 0.9f, 2), Vector3(1, 0, 30), Vector3(0.25f, 0.75f, 0.5f)}) {
    Vector3 world = cam->ViewportToWorldPoint(v);
    ExpectNear(cam->WorldToViewportPoint(world), v);
  }
  // The centre of the view lies along the camera's forward axis.
  Vector3 ahead = cam->GetTransform()->Position() + cam->GetTransform()->Forward() * 12.0f;
  ExpectNear(cam->WorldToViewportPoint(ahead), {0.5f, 0.5f, 12});
}

TEST(CameraMaths, ScreenPointToRayGoesThroughThePixel) {
  Harness h(Assets());
  Camera* cam = MakeCamera("Main Camera", {0, 2, 0}, {0, 90, 0});
  Ray centre = cam->ScreenPointToRay({270, 480});
  // The ray starts at the camera's own position, not on a plane in front of it.
  ExpectNear(centre.origin, {0, 2, 0});
  ExpectNear(centre.direction, {1, 0, 0});  // yaw 90 looks along +X
  Ray corner = cam->ScreenPointToRay({540, 960});
  // Any point along the ray must project back to the pixel it came from; 20 units is an arbitrary
  // distance.
  Vector3 s = cam->WorldToScreenPoint(corner.GetPoint(20));
  EXPECT_NEAR(s.x, 540, 0.05f);
  EXPECT_NEAR(s.y, 960, 0.05f);
}

TEST(CameraMaths, OrthographicCameraMapsItsSize) {
  Harness h(Assets());
  Camera* cam = MakeCamera();
  cam->orthographic = true;
  cam->orthographicSize = 4;
  // The size is half the height of the view: with 4, y = 4 is the top edge, and half the width is
  // 4 * 0.5625 = 2.25.
  ExpectNear(cam->WorldToViewportPoint({0, 4, 3}), {0.5f, 1.0f, 3});
  ExpectNear(cam->WorldToViewportPoint({4 * cam->Aspect(), -4, 3}), {1.0f, 0.0f, 3});
  // Orthographic rays are parallel, so even the corner ray points straight ahead instead of
  // leaning outwards.
  Ray r = cam->ViewportPointToRay({1, 1});
  ExpectNear(r.direction, {0, 0, 1});
}

TEST(CameraMaths, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Harness h(Assets());
  Camera* other = MakeCamera("Other");
  // A camera from MakeCamera already counts as main, so this one has to lose its tag.
  other->GetGameObject()->SetTag("Untagged");
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* main = MakeCamera("Main Camera");
  EXPECT_EQ(Camera::Main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // Enabled again before it is destroyed, so that the null below comes from the destruction and
  // not from the disabled state.
  main->SetEnabled(true);
  Object::DestroyImmediate(main->GetGameObject());
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraMaths, PrimitivesHaveTheirUsualSizes) {
  Harness h(Assets());
  struct Case {
    const char* name;
    Vector3 size;
  } cases[] = {{"Box", {1, 1, 1}},     {"Sphere", {1, 1, 1}}, {"Capsule", {1, 2, 1}}, {"Cylinder", {1, 2, 1}},
               {"Plane", {10, 0, 10}}, {"Quad", {1, 1, 0}},   {"Ramp", {1, 1, 1}}};
  for (const Case& c : cases) {
    Mesh* m = AssetDatabase::Current()->Load<Mesh>(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    ExpectNear(m->LocalBounds().Size(), c.size);
    ExpectNear(m->LocalBounds().center, {0, 0, 0});
  }
  EXPECT_EQ(AssetDatabase::Current()->Load<Mesh>("Teapot"), nullptr);
  // World bounds follow scale and rotation.
  MeshRenderer* r = MakePrimitive("Box", {1, 2, 3});
  r->GetTransform()->SetLocalScale({2, 1, 1});
  r->GetTransform()->SetEulerAngles({0, 90, 0});
  ExpectNear(r->GetBounds().center, {1, 2, 3});
  // The scaled box is 2 x 1 x 1, and a quarter turn about y swaps x and z, giving 1 x 1 x 2.
  ExpectNear(r->GetBounds().Size(), {1, 1, 2});
}

TEST(CameraMaths, WorldBoundsFollowTheMeshWhileTheObjectStandsStill) {
  Harness h(Assets());
  // The transform stays untouched from here on, so bounds that were refreshed only on movement
  // would fail the checks below.
  MeshRenderer* r = MakePrimitive("Box", {1, 2, 3});
  ExpectNear(r->GetBounds().Size(), {1, 1, 1});
  // Another mesh on the same renderer.
  r->SetMesh(AssetDatabase::Current()->Load<Mesh>("Capsule"));
  ExpectNear(r->GetBounds().Size(), {1, 2, 1});
  // The same mesh given new geometry.
  auto own = std::make_unique<Mesh>();
  own->SetGeometry({{{0, 0, 0}}, {{4, 1, 2}}, {{0, 1, 0}}}, {0, 1, 2});
  Mesh* mesh = own.get();
  r->SetMesh(mesh);
  ExpectNear(r->GetBounds().Size(), {4, 1, 2});
  // The vertices span 4 x 1 x 2 around (2, 0.5, 1); adding the object's position (1, 2, 3) gives
  // (3, 2.5, 4).
  ExpectNear(r->GetBounds().center, {3, 2.5f, 4});
  // The renderer gets no SetMesh call this time, so it has to notice the change through the mesh
  // itself.
  mesh->SetGeometry({{{0, 0, 0}}, {{2, 2, 2}}, {{0, 2, 0}}}, {0, 1, 2});
  ExpectNear(r->GetBounds().Size(), {2, 2, 2});
  // A mesh that is gone leaves an empty box at the object.
  own.reset();
  ExpectNear(r->GetBounds().Size(), {0, 0, 0});
  ExpectNear(r->GetBounds().center, {1, 2, 3});
}

}  // namespace
