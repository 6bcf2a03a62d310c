#include <gtest/gtest.h>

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
  GameObject* label = MakeCanvas("NameLabel");
  label->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  label->GetComponent<RectTransform>()->sizeDelta = {200, 50};
  label->GetTransform()->SetPosition({0, 2, 8});
  label->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  auto* t = MakeElement("Name", label, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->AddComponent<Text>();
  t->text = "Yeti";
  t->fontSize = 30;
  t->alignment = TextAnchor::MiddleCenter;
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

}  // namespace
