/*
 * Checks which element a press at a screen point reaches, and when that press becomes a click on a
 * button. Elements overlap on a 540 x 960 screen whose centre is (270, 480). Presses come either
 * from the UI driver, which is given a path such as Canvas/Over, or as raw pointer events that the
 * next harness step delivers. Click counters tell which button reacted, while the driver's result
 * tells whether the named element was the one hit.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"

using namespace engine;
using namespace ui_test;

namespace {

TEST(HitTesting, TheTopmostShownTargetTakesTheClick) {
  UiScene s;
  auto& under = s.Button("Under", {.size = {200, 200}});
  auto& over = s.Button("Over", {.size = {100, 100}});
  // Both buttons are centred, so Over lies wholly inside Under; being created later, it is in
  // front.
  EXPECT_TRUE(s.ui.Click("Canvas/Over"));
  EXPECT_EQ(over.clicks, 1);
  EXPECT_EQ(under.clicks, 0);

  // Each case takes Over out of the hit test in its own way and then puts it back, so the next
  // case starts from the same scene.
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"hidden", [&] { over.button->GetGameObject()->SetActive(false); },
       [&] { over.button->GetGameObject()->SetActive(true); }},
      {"zero scale",
       [&] {
         over.button->GetTransform()->SetLocalScale({0, 0, 0});
       },
       [&] {
         over.button->GetTransform()->SetLocalScale({1, 1, 1});
       }},
      {"no raycast target", [&] { over.button->GetComponent<Image>()->raycastTarget = false; },
       [&] { over.button->GetComponent<Image>()->raycastTarget = true; }},
      {"image switched off", [&] { over.button->GetComponent<Image>()->SetEnabled(false); },
       [&] { over.button->GetComponent<Image>()->SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_TRUE(s.ui.Click("Canvas/Under")) << c.what;
    c.undo();
  }
  // One click per case; Over keeps the single click it got before the loop.
  EXPECT_EQ(under.clicks, 4);
  EXPECT_EQ(over.clicks, 1);
}

TEST(HitTesting, ANonInteractableButtonStillCoversWhatIsUnder) {
  UiScene s;
  auto& under = s.Button("Under", {.size = {200, 200}});
  auto& over = s.Button("Over", {.size = {100, 100}});
  over.button->interactable = false;
  // The driver reports success because Over is what was hit. The counters show that the press is
  // swallowed there and does not fall through to Under.
  EXPECT_TRUE(s.ui.Click("Canvas/Over"));
  EXPECT_EQ(over.clicks, 0);
  EXPECT_EQ(under.clicks, 0);
  over.button->interactable = true;
  s.h.Step();
  EXPECT_TRUE(s.ui.Click("Canvas/Over"));
  EXPECT_EQ(over.clicks, 1);
}

TEST(HitTesting, AFullScreenBlockerStopsClicksUntilItGoes) {
  UiScene s;
  auto& button = s.Button("Play");
  // Stretched over the whole canvas and created after the button, so it lies in front of it.
  GameObject* dim = MakeElement("Dim", s.canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  dim->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
  EXPECT_FALSE(s.ui.Click("Canvas/Play"));
  EXPECT_TRUE(Log::Contains("Canvas/Dim is on top there", LogLevel::Error));
  EXPECT_EQ(button.clicks, 0);
  dim->GetComponent<Image>()->color.a = 0;  // a transparent blocker blocks all the same
  EXPECT_FALSE(s.ui.Click("Canvas/Play"));
  dim->SetActive(false);
  EXPECT_TRUE(s.ui.Click("Canvas/Play"));
  EXPECT_EQ(button.clicks, 1);
}

TEST(HitTesting, CanvasesStackBySortingOrderAndCameraCanvasesSitBelowOverlays) {
  UiScene s;
  auto& low = s.Button("Low");
  GameObject* popupCanvas = MakeCanvas("Popups", 10);
  CountedButton* high = MakeButton("High", popupCanvas);
  // MakeButton hands over ownership and this counter is not in the scene's list, so the test has
  // to free it.
  std::unique_ptr<CountedButton> own(high);
  EXPECT_TRUE(s.ui.Click("Popups/High"));
  EXPECT_EQ(high->clicks, 1);

  // Switched at run time to render through the camera, the popup canvas goes below
  // every overlay canvas, whatever its order.
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  auto* popups = popupCanvas->GetComponent<Canvas>();
  popups->renderMode = RenderMode::ScreenSpaceCamera;
  popups->SetWorldCamera(camGo->AddComponent<Camera>());
  EXPECT_FALSE(s.ui.Click("Popups/High"));
  // The press is sent even when the named element is not on top: it reaches Low, which shares the
  // screen centre.
  EXPECT_EQ(low.clicks, 1);
  popups->renderMode = RenderMode::ScreenSpaceOverlay;
  EXPECT_TRUE(s.ui.Click("Popups/High"));
  EXPECT_EQ(high->clicks, 2);
}

TEST(HitTesting, AClickNeedsTheReleaseOverThePressedButton) {
  UiScene s;
  auto& a = s.Button("A", {.position = {-150, 0}});
  auto& b = s.Button("B", {.position = {150, 0}});
  // A is centred at x = 270 - 150 = 120 and B at 270 + 150 = 420, so the pointer goes down on A
  // and comes up on B.
  Input::PointerDown(0, {120, 480});
  s.h.Step();
  EXPECT_TRUE(a.button->IsPressed());
  Input::PointerMove(0, {420, 480});
  Input::PointerUp(0, {420, 480});
  s.h.Step();
  EXPECT_EQ(a.clicks, 0);
  EXPECT_EQ(b.clicks, 0);
  EXPECT_FALSE(a.button->IsPressed());
  // Down and up within one frame still click, in order.
  Input::PointerDown(0, {420, 480});
  Input::PointerUp(0, {420, 480});
  s.h.Step();
  EXPECT_EQ(b.clicks, 1);
}

TEST(HitTesting, ButtonsTintByState) {
  UiScene s;
  auto& b = s.Button("B");
  auto* img = b.button->GetComponent<Image>();
  s.h.Step();
  EXPECT_EQ(img->Tint(), b.button->colors.normalColor);
  Input::PointerDown(0, {270, 480});
  s.h.Step();
  EXPECT_EQ(img->Tint(), b.button->colors.pressedColor);
  // The release and the loss of interactability meet in one step, which must end on the disabled
  // tint.
  Input::PointerUp(0, {270, 480});
  b.button->interactable = false;
  s.h.Step();
  EXPECT_EQ(img->Tint(), b.button->colors.disabledColor);
  EXPECT_EQ(img->color, Color::White());  // the tint never touches the colour the game sets
}

}  // namespace
