// The sample scene end to end, headless: the button counts clicks through its scene
// binding and the joystick drives the ball.
#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/host/SandboxSample.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

TEST(Sandbox, TheButtonCountsAndTheJoystickMovesTheBall) {
  Harness h;
  UiDriver ui(h);
  ASSERT_TRUE(h.LoadScene("Sandbox"));
  h.Step();
  EXPECT_EQ(ui.TextOf("Canvas/Counter"), "Clicks: 0");
  EXPECT_EQ(ui.TextOf("Canvas/Rank"), "Rank 1/4");
  ASSERT_TRUE(ui.Click("Canvas/Button"));
  ASSERT_TRUE(ui.Click("Canvas/Button/Label"));  // the label passes the press to its button
  EXPECT_EQ(ui.TextOf("Canvas/Counter"), "Clicks: 2");
  EXPECT_TRUE(h.Find<MeshRenderer>("Ball")->IsVisible());

  EXPECT_FALSE(ui.IsVisible("Canvas/Joystick/Background"));
  Vector3 start = h.Find("Ball")->GetTransform()->Position();
  ASSERT_TRUE(ui.HoldJoystick("Canvas/Joystick", {0, 1}));
  EXPECT_TRUE(ui.IsVisible("Canvas/Joystick/Background"));
  h.StepSeconds(0.5);
  Vector3 moved = h.Find("Ball")->GetTransform()->Position() - start;
  EXPECT_GT(moved.z, 1.5f);  // 4 units a second forward
  EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
  ui.ReleaseJoystick();
  EXPECT_FALSE(ui.IsVisible("Canvas/Joystick/Background"));
}

}  // namespace
