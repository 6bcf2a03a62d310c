/*
 * Drives the joystick, fortune wheel, slider and log console through a headless UI scene and
 * checks what they report against what they draw. A test builds its widget under the scene's
 * canvas, feeds it pointer events, log lines or direct calls, and steps the harness before it
 * reads the effect of input or time. Pointer positions are screen coordinates with y growing
 * upwards, so the expected numbers follow from the sizes given to the elements. The joystick tests
 * share one scene struct; the others build their element on the spot.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiTestSupport.h"
#include "engine/render/Input.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/FortuneWheel.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace ui_test;

namespace {

// The 200-unit background gives the stick a radius of 100, which the expected positions in both
// joystick tests rely on. The area covers the full width and the lower half of the canvas, so a
// touch in the upper half falls outside it.
struct StickScene : UiScene {
  FloatingJoystick* stick;
  RectTransform* bg;
  RectTransform* handle;
  StickScene() {
    GameObject* area = MakeElement("Joystick", canvas, {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    area->AddComponent<Image>()->color.a = 0;
    GameObject* b = MakeElement("Background", area, {.size = {200, 200}});
    GameObject* hnd = MakeElement("Handle", b, {.size = {80, 80}});
    bg = b->GetComponent<RectTransform>();
    handle = hnd->GetComponent<RectTransform>();
    stick = area->AddComponent<FloatingJoystick>();
    // The parts are handed over last, once both exist. After this the background is inactive until
    // a touch begins, which the first test checks before any input.
    stick->SetParts(bg, handle);
  }
};

TEST(Joystick, DirectionIsTheOffsetOverTheRadiusClampedToOne) {
  StickScene s;
  EXPECT_FALSE(s.bg->GetGameObject()->ActiveSelf());
  struct Case {
    Vector2 drag, expected;
  } cases[] = {{{1, 0}, {1, 0}},
               {{0, -0.5f}, {0, -0.5f}},
               {{0.3f, 0.4f}, {0.3f, 0.4f}},
               {{3, 4}, {0.6f, 0.8f}},
               {{-2, 0}, {-1, 0}}};
  // A drag is given in radii. {3, 4} has length 5, so it is scaled to {0.6, 0.8} and the handle
  // stops at (60, 80); {0.3, 0.4} has length 0.5 and passes unchanged.
  for (const Case& c : cases) {
    ASSERT_TRUE(s.ui.HoldJoystick("Canvas/Joystick", c.drag));
    EXPECT_NEAR(s.stick->Horizontal(), c.expected.x, 1e-3f);
    EXPECT_NEAR(s.stick->Vertical(), c.expected.y, 1e-3f);
    // The handle sits at the input times the background's radius.
    Vector2 hp = s.handle->AnchoredPosition();
    EXPECT_NEAR(hp.x, c.expected.x * 100, 0.1f);
    EXPECT_NEAR(hp.y, c.expected.y * 100, 0.1f);
    // Letting go must clear the direction, centre the handle and hide the background, so that the
    // next case starts from rest.
    s.ui.ReleaseJoystick();
    EXPECT_EQ(s.stick->Direction(), Vector2(0, 0));
    EXPECT_EQ(s.handle->AnchoredPosition(), Vector2(0, 0));
    EXPECT_FALSE(s.bg->GetGameObject()->ActiveSelf());
  }
}

TEST(Joystick, TheBackgroundAppearsUnderTheFingerAndTheDeadZoneHolds) {
  StickScene s;
  s.stick->deadZone = 0.2f;
  s.stick->handleRange = 0.5f;
  Input::PointerDown(3, {100, 150});
  s.h.Step();
  EXPECT_TRUE(s.bg->GetGameObject()->ActiveSelf());
  Vector3 c = s.bg->WorldPosition();
  EXPECT_NEAR(c.x, 100, 1e-3f);
  EXPECT_NEAR(c.y, 150, 1e-3f);
  Input::PointerMove(3, {115, 150});  // 0.15 of the radius: inside the dead zone
  s.h.Step();
  EXPECT_EQ(s.stick->Direction(), Vector2(0, 0));
  // The background stays centred on (100, 150), where the finger went down. Moving to y 250 is 100
  // units, one full radius, so the vertical input is 1.
  Input::PointerMove(3, {100, 250});
  s.h.Step();
  EXPECT_NEAR(s.stick->Vertical(), 1.0f, 1e-4f);
  EXPECT_NEAR(s.handle->AnchoredPosition().y, 50, 1e-3f);  // half the radius with range 0.5
  // Touches above the joystick's area do not start it.
  Input::PointerUp(3, {100, 250});
  // The old finger lifts and a new one lands before a single step, so the stick has to let go of
  // pointer 3 without taking up pointer 4.
  Input::PointerDown(4, {270, 800});
  s.h.Step();
  EXPECT_FALSE(s.stick->IsHeld());
}

TEST(FortuneWheel, WinsBeforeTheCompletionAndLandsOnTheDrawnSector) {
  UiScene s;
  auto* wheel = MakeElement("Wheel", s.canvas, {.size = {300, 300}})->AddComponent<FortuneWheel>();
  wheel->sectors = {{10}, {20}, {50}, {100}, {200}, {500}};
  wheel->spinDuration = 3.0f;
  std::vector<std::string> order;
  wheel->onWin.AddListener([&](int amount) { order.push_back("win " + std::to_string(amount)); });
  // Both callbacks append to one list, so a single comparison later proves that each ran once and
  // that the win came before the completion.
  ASSERT_TRUE(wheel->Spin([&] { order.push_back("done"); }));
  EXPECT_TRUE(order.empty());  // never inside the call that starts it
  // A spin in progress refuses another one and goes on undisturbed.
  EXPECT_FALSE(wheel->Spin(nullptr));
  s.h.StepSeconds(1.5);
  EXPECT_TRUE(wheel->IsSpinning());
  EXPECT_TRUE(order.empty());
  // 1.5 s and 1.6 s add up to 3.1 s, just past the 3 s spin.
  s.h.StepSeconds(1.6);
  EXPECT_FALSE(wheel->IsSpinning());
  // The sector is drawn at random, so the expected amount is read from the wheel instead of being
  // fixed here.
  const int won = wheel->sectors[size_t(wheel->TargetSector())].amount;
  EXPECT_EQ(order, (std::vector<std::string>{"win " + std::to_string(won), "done"}));
  EXPECT_EQ(wheel->CurrentSector(), wheel->TargetSector());
  // The wheel's own rotation shows the sector's middle under the pointer.
  float step = 360.0f / 6;
  // Six sectors are 60 degrees each. Target 2 must stop at (2 + 0.5) * 60 = 150 degrees, the
  // middle of its slice.
  EXPECT_NEAR(wheel->Angle(), (wheel->TargetSector() + 0.5f) * step, 1e-2f);
}

TEST(FortuneWheel, OutcomesFollowTheSeedAndReachEverySector) {
  // Each call builds and tears down its own harness, so two runs with one seed share nothing but
  // that seed.
  auto draws = [](uint64_t seed) {
    HarnessOptions o = Assets();
    o.seed = seed;
    Harness h(o);
    GameObject* c = MakeCanvas();
    auto* wheel = MakeElement("Wheel", c)->AddComponent<FortuneWheel>();
    wheel->sectors = {{1}, {2}, {3}, {4}};
    wheel->spinDuration = 0.05f;
    std::vector<int> out;
    for (int i = 0; i < 40; ++i) {
      wheel->Spin(nullptr);
      // The step is twice the spin's duration. If a spin were still running, the next Spin would
      // be refused and the same target recorded again.
      h.StepSeconds(0.1);
      out.push_back(wheel->TargetSector());
    }
    return out;
  };
  auto a = draws(7), b = draws(7);
  EXPECT_EQ(a, b);
  // With the seed fixed the 40 draws are the same on each run, so this check cannot fail by
  // chance.
  EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 4u);
  UiScene s;
  auto* empty = MakeElement("Empty", s.canvas)->AddComponent<FortuneWheel>();
  // A wheel without sectors has nothing to draw and refuses to spin.
  EXPECT_FALSE(empty->Spin(nullptr));
}

TEST(Slider, ValueClampsFillsAndFollowsThePointer) {
  UiScene s;
  GameObject* go = MakeElement("Volume", s.canvas, {.size = {400, 40}});
  go->AddComponent<Image>();
  auto* slider = go->AddComponent<Slider>();
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider->SetValue(2.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  slider->SetValue(1.0f);  // unchanged: no event
  EXPECT_EQ(seen, (std::vector<float>{1.0f}));
  // The 400-wide bar runs from x 70 to 470, so x 170 gives 100 / 400 = 0.25 and x 400 gives 330 /
  // 400 = 0.825.
  Input::PointerDown(0, {170, 480});  // a quarter along
  s.h.Step();
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
  Input::PointerMove(0, {400, 480});
  s.h.Step();
  EXPECT_NEAR(slider->Value(), 0.825f, 1e-4f);
  Input::PointerUp(0, {400, 480});
  s.h.Step();
}

TEST(Slider, FillRectangleStretchesOrAFilledImageFills) {
  UiScene s;
  // A filled image keeps its full rectangle and shows the value through fillAmount. A simple one
  // keeps fillAmount at 1 and has its right anchor moved to the value.
  for (ImageType type : {ImageType::Simple, ImageType::Filled}) {
    GameObject* go = MakeElement("Bar", s.canvas, {.size = {400, 40}});
    auto* slider = go->AddComponent<Slider>();
    GameObject* fill = MakeElement("Fill", go, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* image = fill->AddComponent<Image>();
    image->type = type;
    image->fillMethod = FillMethod::Horizontal;
    slider->SetParts(fill->GetComponent<RectTransform>(), nullptr);
    slider->SetValue(0.3f);
    auto* rt = fill->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rt->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(rt->anchorMax.x, type == ImageType::Filled ? 1.0f : 0.3f);
    EXPECT_FLOAT_EQ(image->fillAmount, type == ImageType::Filled ? 0.3f : 1.0f);
  }
}

TEST(LogConsole, ShowsTheLogWithLevelsAndScrollsBack) {
  UiScene s;
  GameObject* go = MakeElement("Console", s.canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  go->SetActive(false);
  auto* console = go->AddComponent<LogConsole>();
  console->visibleLines = 3;
  EXPECT_FALSE(console->IsShown());
  // These lines are logged while the console is hidden and must still be there once it is shown.
  Log::Info("first line");
  Log::Warning("careful <color=red>");
  Log::Error("broken");
  console->Show();
  s.h.Step();
  ASSERT_NE(console->Lines(), nullptr);
  const std::string& t = console->Lines()->text;
  EXPECT_NE(t.find("first line"), std::string::npos);
  // The opening bracket inside a message is swapped for a look-alike character, so logged text
  // cannot start a tag of its own within the colour markup.
  EXPECT_NE(t.find("<color=yellow>careful \u2039color=red></color>"), std::string::npos);
  EXPECT_NE(t.find("<color=#ff5050>broken</color>"), std::string::npos);
  EXPECT_TRUE(s.ui.IsVisible("Canvas/Console"));
  Log::Info("newest");
  s.h.Step();
  EXPECT_NE(console->Lines()->text.find("newest"), std::string::npos);
  EXPECT_EQ(console->Lines()->text.find("first line"), std::string::npos);  // three lines only
  // Dragging up goes back to older lines.
  Input::PointerDown(0, {270, 300});
  Input::PointerMove(0, {270, 340});
  s.h.Step();
  EXPECT_GT(console->ScrollOffset(), 0);
  Input::PointerUp(0, {270, 340});
  console->Hide();
  s.h.Step();
  EXPECT_FALSE(s.ui.IsVisible("Canvas/Console"));
}

}  // namespace
