// Shared set-up of the UI tests: a headless harness with a 540 x 960 screen and one
// overlay canvas at reference scale 1, plus builders for elements.
#pragma once

#include <string>
#include <vector>

#include "../render/RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace ui_test {

using namespace engine;

// The UI tests share the render tests' assets.
using render_test::Assets;

// By default 100 x 100 units in the middle of the parent. Tests fill it by position, so the order
// of the fields matters.
struct Box {
  Vector2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, size{100, 100}, position{0, 0};
};

inline GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  go->AddComponent<CanvasScaler>();
  return go;
}

// The parent must not be null. The position is set last, after the anchors and pivot it is
// measured from.
inline GameObject* MakeElement(const std::string& name, GameObject* parent, const Box& b = {}) {
  GameObject* go = GameObject::Create(name, parent->GetTransform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = b.anchorMin;
  rt->anchorMax = b.anchorMax;
  rt->pivot = b.pivot;
  rt->sizeDelta = b.size;
  rt->SetAnchoredPosition(b.position);
  return go;
}

// A button with an image, counting its clicks.
struct CountedButton {
  // Belongs to its game object, not to this struct.
  Button* button;
  int clicks = 0;
};
// The caller owns the result. The listener keeps a raw pointer to it, so it must stay alive for as
// long as the button can be clicked.
inline CountedButton* MakeButton(const std::string& name, GameObject* parent, const Box& b = {}) {
  GameObject* go = MakeElement(name, parent, b);
  go->AddComponent<Image>();
  auto* cb = new CountedButton{go->AddComponent<Button>()};
  cb->button->onClick.AddListener([cb] { ++cb->clicks; });
  return cb;
}

// Members are built in this order: the driver needs the harness, and the canvas is created once
// both exist.
struct UiScene {
  Harness h{Assets()};
  UiDriver ui{h};
  GameObject* canvas = MakeCanvas();
  // Held by pointer, so references returned by Button stay valid when the vector grows.
  std::vector<std::unique_ptr<CountedButton>> buttons;
  CountedButton& Button(const std::string& name, const Box& b = {}, GameObject* parent = nullptr) {
    buttons.emplace_back(MakeButton(name, parent ? parent : canvas, b));
    return *buttons.back();
  }
};

// Compares only two opposite corners, which is enough for a rectangle that is not rotated.
inline void ExpectRect(const RectTransform* rt, Vector2 min, Vector2 max) {
  auto c = rt->GetWorldCorners();
  EXPECT_NEAR(c[0].x, min.x, 1e-3f);
  EXPECT_NEAR(c[0].y, min.y, 1e-3f);
  EXPECT_NEAR(c[2].x, max.x, 1e-3f);
  EXPECT_NEAR(c[2].y, max.y, 1e-3f);
}

}  // namespace ui_test
