#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderModule.h"

using namespace engine;
using namespace ui_test;

namespace {

// The first recorded draw whose first vertex has this colour, as an index into the calls.
int DrawIndexOf(const Color& c) {
  const auto& calls = RenderModule::Current()->Recorder()->Calls();
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].kind == RecordedCall::Kind::Draw && !calls[i].vertices.empty() && calls[i].vertices[0].color == c)
      return int(i);
  return -1;
}

// A world-space name label 0.01 units a canvas unit at (0, 2, 8), facing +z turned by
// `yaw`, with one line of text filling it.
GameObject* MakeWorldLabel(const std::string& text, float width, float yaw = 0) {
  GameObject* label = MakeCanvas("NameLabel");
  label->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  label->GetComponent<RectTransform>()->sizeDelta = {width, 50};
  label->GetTransform()->SetPosition({0, 2, 8});
  label->GetTransform()->SetEulerAngles({0, yaw, 0});
  label->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  auto* t = MakeElement("Name", label, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->AddComponent<Text>();
  t->text = text;
  t->fontSize = 30;
  t->alignment = TextAnchor::MiddleCenter;
  return label;
}

TEST(CanvasDrawing, CameraCanvasesThenOverlaysBySortingOrder) {
  UiScene s;
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  Camera* cam = camGo->AddComponent<Camera>();
  const Color low{1, 0, 0, 1}, high{0, 1, 0, 1}, camera{0, 0, 1, 1};
  MakeElement("Low", s.canvas)->AddComponent<Image>()->color = low;  // order 0
  GameObject* top = MakeCanvas("Top", 5);
  MakeElement("High", top)->AddComponent<Image>()->color = high;
  GameObject* popups = MakeCanvas("Popups", 50);
  popups->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
  popups->GetComponent<Canvas>()->SetWorldCamera(cam);
  MakeElement("Panel", popups)->AddComponent<Image>()->color = camera;
  RenderModule::Current()->Recorder()->ClearCalls();
  s.h.Step();
  int c = DrawIndexOf(camera), l = DrawIndexOf(low), h = DrawIndexOf(high);
  ASSERT_GE(c, 0);
  EXPECT_LT(c, l);  // with its camera, before any overlay despite its order
  EXPECT_LT(l, h);
  // Without a live camera it falls back to an overlay, drawn by its order: last.
  cam->SetEnabled(false);
  RenderModule::Current()->Recorder()->ClearCalls();
  s.h.Step();
  EXPECT_GT(DrawIndexOf(camera), DrawIndexOf(high));
}

TEST(CanvasDrawing, WorldLabelsDrawInTheSceneWithDepth) {
  UiScene s;
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>();
  GameObject* label = MakeWorldLabel("Yeti", 200);
  RenderModule::Current()->Recorder()->ClearCalls();
  s.h.Step();
  const UIGeometry* geo = UiModule::Current()->LastGeometry(label->GetComponent<Canvas>());
  ASSERT_NE(geo, nullptr);
  ASSERT_FALSE(geo->vertices.empty());
  for (const auto& v : geo->vertices) {
    EXPECT_NEAR(v.position.z, 8.0f, 1e-4f);
    EXPECT_LT(std::abs(v.position.x), 1.0f);  // within the 2-unit-wide label
  }
  bool found = false;
  for (const auto& c : RenderModule::Current()->Recorder()->Calls())
    if (c.kind == RecordedCall::Kind::Draw && c.vertices.size() == geo->vertices.size()) {
      found = true;
      EXPECT_EQ(c.material, RenderModule::Current()->DefaultMaterialFor("Sprites/Default"));
    }
  EXPECT_TRUE(found);
}

// Where a vertex of a recorded draw lands across the screen (-1 left, 1 right).
float ScreenX(const RecordedCall& call, const ImmVertex& v) {
  const Vector4 clip = call.mvp * Vector4(v.position, 1.0f);
  return clip.x / clip.w;
}

TEST(CanvasDrawing, WorldLabelsReadLeftToRightFromEitherSide) {
  // A label seen from its back (the racer it rides on turned round while the label
  // kept its orientation) must not read mirrored.
  struct Case {
    const char* what;
    float labelYaw;
    Vector3 cameraAt;
    float cameraYaw;
  };
  const Case cases[] = {
      {"front, camera behind it looking on", 0, {0, 2, 0}, 0}, {"turned round, camera behind", 180, {0, 2, 0}, 0},
      {"camera in front looking back", 0, {0, 2, 16}, 180},    {"both turned round", 180, {0, 2, 16}, 180},
      {"from the side, at an angle", 60, {-6, 3, 2}, 40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    UiScene s;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
    camGo->GetTransform()->SetPosition(k.cameraAt);
    camGo->GetTransform()->SetEulerAngles({0, k.cameraYaw, 0});
    GameObject* label = MakeWorldLabel("Yeti Ann", 300, k.labelYaw);
    RenderModule::Current()->Recorder()->ClearCalls();
    s.h.Step();
    const UIGeometry* geo = UiModule::Current()->LastGeometry(label->GetComponent<Canvas>());
    ASSERT_NE(geo, nullptr);
    ASSERT_GE(geo->vertices.size(), 12u);
    const RecordedCall* draw = nullptr;
    for (const auto& c : RenderModule::Current()->Recorder()->Calls())
      if (c.kind == RecordedCall::Kind::Draw && c.vertices.size() == geo->vertices.size()) draw = &c;
    ASSERT_NE(draw, nullptr);
    // Glyphs are laid out in reading order: the first lands left of the last.
    float first = 0, last = 0;
    const size_t n = draw->vertices.size();
    for (size_t i = 0; i < 6; ++i) {
      first += ScreenX(*draw, draw->vertices[i]) / 6;
      last += ScreenX(*draw, draw->vertices[n - 1 - i]) / 6;
    }
    EXPECT_LT(first, last);
    // And the label stays where it is: mirrored about its own centre.
    float mid = 0;
    for (const auto& v : draw->vertices) mid += ScreenX(*draw, v) / float(n);
    const Vector4 centre = draw->mvp * Vector4(label->GetTransform()->Position(), 1.0f);
    EXPECT_NEAR(mid, centre.x / centre.w, 0.05f);
  }
}

}  // namespace
