#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RenderTestSupport.h"
#include "engine/render/RenderModule.h"

using namespace engine;
using namespace render_test;

namespace {

// Counts the visibility callbacks of its object.
class VisibilityProbe : public Behaviour {
  FL_OBJECT(VisibilityProbe)
 public:
  int shown = 0, hidden = 0;
  std::function<void()> onShown;
  void OnBecameVisible() override {
    ++shown;
    if (onShown) onShown();
  }
  void OnBecameInvisible() override { ++hidden; }
};
FL_REGISTER(VisibilityProbe, Behaviour);
void VisibilityProbe::Reflect(FieldBuilder<VisibilityProbe>&) {}

HarnessOptions Keeping(bool recordDraws) {
  HarnessOptions o = Assets();
  o.recordDraws = recordDraws;
  return o;
}

struct Scene {
  explicit Scene(bool recordDraws = true) : h(Keeping(recordDraws)) {}
  Harness h;
  Camera* cam = MakeCamera();
  MeshRenderer* r = MakePrimitive("Box", {0, 0, 10});
  VisibilityProbe* probe = r->GetGameObject()->AddComponent<VisibilityProbe>();
};

// Both headless back ends: the one that records the draws, and the one that keeps
// nothing, which is handed no scene draws at all but whose runs see the same callbacks.
TEST(Visibility, CallbacksFollowTheFrustumInHeadlessRuns) {
  for (bool recordDraws : {true, false}) {
    SCOPED_TRACE(recordDraws ? "recording back end" : "back end that keeps nothing");
    Scene s(recordDraws);
    EXPECT_FALSE(s.r->IsVisible());
    s.h.Step();
    EXPECT_TRUE(s.r->IsVisible());
    EXPECT_EQ(s.probe->shown, 1);
    s.h.Step(3);
    EXPECT_EQ(s.probe->shown, 1);  // once per change, not per frame

    s.r->GetTransform()->SetPosition({0, 0, -10});  // behind the camera
    s.h.Step();
    EXPECT_FALSE(s.r->IsVisible());
    EXPECT_EQ(s.probe->hidden, 1);

    // A box straddling the edge of the view still counts as seen.
    s.r->GetTransform()->SetPosition({3.3f, 0, 10});
    s.h.Step();
    EXPECT_TRUE(s.r->IsVisible());
    s.r->GetTransform()->SetPosition({0, 0, 1001});  // beyond the far plane
    s.h.Step();
    EXPECT_FALSE(s.r->IsVisible());
    EXPECT_EQ(s.probe->shown, 2);
    EXPECT_EQ(s.probe->hidden, 2);
    EXPECT_EQ(RenderModule::Current()->Device().Stats().meshDraws > 0, recordDraws);
  }
}

TEST(Visibility, SwitchedOffBehavioursStillHearAndHiddenObjectsDoNot) {
  Scene s;
  s.probe->SetEnabled(false);  // a surface that switched its own per-frame step off
  s.h.Step();
  EXPECT_EQ(s.probe->shown, 1);

  s.r->forceRenderingOff = true;
  s.h.Step();
  EXPECT_EQ(s.probe->hidden, 1);
  s.r->forceRenderingOff = false;
  s.h.Step();
  EXPECT_EQ(s.probe->shown, 2);

  s.r->SetEnabled(false);  // the object stays shown: it hears that it is no longer seen
  EXPECT_EQ(s.probe->hidden, 2);
  s.r->SetEnabled(true);
  s.h.Step();
  EXPECT_EQ(s.probe->shown, 3);

  s.r->GetGameObject()->SetActive(false);
  s.h.Step();
  EXPECT_EQ(s.probe->hidden, 2);
  EXPECT_FALSE(s.r->IsVisible());
}

TEST(Visibility, AnyCameraCountsAndCullingMasksApply) {
  Scene s;
  s.cam->GetTransform()->SetEulerAngles({0, 180, 0});  // looking away
  s.h.Step();
  EXPECT_FALSE(s.r->IsVisible());
  Camera* second = MakeCamera("Second", {0, 0, 0});
  s.h.Step();
  EXPECT_TRUE(s.r->IsVisible());
  second->cullingMask = LayerMask{0};
  s.h.Step();
  EXPECT_FALSE(s.r->IsVisible());
  EXPECT_EQ(s.probe->shown, 1);
  EXPECT_EQ(s.probe->hidden, 1);
}

// The pass keeps each renderer's box and answer while the cameras and the box stand
// still; whatever moves the box, short of the renderer's own position, must still be seen.
TEST(Visibility, WithTheCamerasStillEveryKindOfChangeToTheBoxIsSeen) {
  using Change = std::function<void(MeshRenderer*, Transform * parent, Mesh * own)>;
  struct Case {
    const char* name;
    Change change;
    Change before = nullptr;  // set-up while the box is still seen
  };
  const Case cases[] = {
      {"its parent moves behind the camera",
       [](MeshRenderer*, Transform* p, Mesh*) {
         p->SetPosition({0, 0, -20});
       }},
      {"its parent turns around",
       [](MeshRenderer*, Transform* p, Mesh*) {
         p->SetEulerAngles({0, 180, 0});
       }},
      {"it shrinks to a point off the axis",
       [](MeshRenderer* r, Transform*, Mesh*) {
         r->GetTransform()->SetLocalScale({0.01f, 1, 1});
       },
       [](MeshRenderer* r, Transform*, Mesh*) {
         r->GetTransform()->SetLocalPosition({30, 0, 10});
         r->GetTransform()->SetLocalScale({60, 1, 1});
       }},
      {"its mesh gets new geometry behind the camera",
       [](MeshRenderer*, Transform*, Mesh* own) {
         std::vector<MeshVertex> v(own->Vertices());
         for (MeshVertex& x : v) x.position.z -= 20;
         own->SetGeometry(v, own->Indices());
       }},
      {"its object moves to a layer the camera leaves out",
       [](MeshRenderer* r, Transform*, Mesh*) { r->GetGameObject()->SetLayer(5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(Keeping(false));
    Camera* cam = MakeCamera();
    cam->cullingMask = LayerMask{~(1u << 5)};
    Transform* parent = GameObject::Create("Parent")->GetTransform();
    MeshRenderer* r = MakePrimitive("Box", {0, 0, 10});
    r->GetTransform()->SetParent(parent);
    std::unique_ptr<Mesh> own = Mesh::CreatePrimitive(PrimitiveType::Box);
    r->SetMesh(own.get());
    auto* probe = r->GetGameObject()->AddComponent<VisibilityProbe>();
    if (c.before) c.before(r, parent, own.get());
    h.Step(3);
    ASSERT_TRUE(r->IsVisible());
    c.change(r, parent, own.get());
    h.Step();
    EXPECT_FALSE(r->IsVisible());
    EXPECT_EQ(probe->hidden, 1);
  }
}

TEST(Visibility, ACallbackMayDestroyRenderersThatAlsoChanged) {
  Scene s;
  MeshRenderer* other = MakePrimitive("Sphere", {1, 0, 10}, "Other");
  auto* otherProbe = other->GetGameObject()->AddComponent<VisibilityProbe>();
  Ref<GameObject> otherRef = other->GetGameObject();
  // Both become visible in the same frame; the first callback destroys the second object.
  s.probe->onShown = [&] { Object::DestroyImmediate(otherRef.Get()); };
  s.h.Step();
  EXPECT_EQ(s.probe->shown, 1);
  EXPECT_FALSE(otherRef);
  (void)otherProbe;
  s.h.Step();
  EXPECT_TRUE(s.r->IsVisible());
}

}  // namespace
