#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "_InGame/Scripts/Controller/MotusController.h"
#include "engine/core/Colorable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"
#include "engine/tween/Tweens.h"

using namespace engine;

// Stands in for the UI image that Fade animates.
class TestImage : public Behaviour, public Colorable {
  FL_OBJECT(TestImage)
 public:
  Color color = Color::White();
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
};
FL_REGISTER(TestImage, Behaviour);
void TestImage::Reflect(FieldBuilder<TestImage>&) {}

namespace {

// "Panel" animates itself (delay 0.25 s, duration 0.5 s, two poses per list, an image);
// "Bubble" animates another object, "BubbleOwner", which has no image (no delay,
// duration 0.5 s).
HarnessOptions MotusAssets() {
  HarnessOptions o;
  o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/gamecore2/assets";
  return o;
}

std::function<void()> Count(int& n) {
  return [&n] { ++n; };
}

class Motus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Motus"));
    panel = h.Find<MotusController>("Panel");
    bubble = h.Find<MotusController>("Bubble");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(bubble, nullptr);
  }
  Transform* PanelTf() { return panel->GetTransform(); }

  Harness h{MotusAssets()};
  MotusController* panel = nullptr;
  MotusController* bubble = nullptr;
};

TEST(MotusListeners, RulesOfEachOperation) {
  struct Case {
    const char* label;
    std::function<void(MotusController&, std::function<void()> a, std::function<void()> b)> run;
    int a, b;
  };
  const Case cases[] = {
      // Scale clears: a second Scale before the first completes leaves only B, which
      // both completions run.
      {"scale then scale",
       [](MotusController& m, auto a, auto b) {
         m.Scale(0, Ease::OutBack, a);
         m.Scale(1, Ease::InBack, b);
       },
       0, 2},
      // Move does not clear: A is held twice and both completions run both.
      {"move twice",
       [](MotusController& m, auto a, auto) {
         m.Move(0, Ease::InBack, a);
         m.Move(0, Ease::InBack, a);
       },
       4, 0},
      // A Move without an action runs the Scale's action again.
      {"scale then move",
       [](MotusController& m, auto a, auto) {
         m.Scale(0, Ease::OutBack, a);
         m.Move(1, Ease::InBack);
       },
       2, 0},
      // Fade and RotateLocal with an action clear like Scale.
      {"move then fade",
       [](MotusController& m, auto a, auto b) {
         m.Move(0, Ease::InBack, a);
         m.Fade(0, Ease::Linear, b);
       },
       0, 2},
      {"scale then rotate with action",
       [](MotusController& m, auto a, auto b) {
         m.Scale(0, Ease::OutBack, a);
         m.RotateLocal(0, Ease::Linear, b);
       },
       0, 2},
      // Without an action RotateLocal leaves the listeners and runs none of them.
      {"scale then rotate without action",
       [](MotusController& m, auto a, auto) {
         m.Scale(0, Ease::OutBack, a);
         m.RotateLocal(1, Ease::Linear);
       },
       1, 0},
      {"reset after scale",
       [](MotusController& m, auto a, auto) {
         m.Scale(0, Ease::OutBack, a);
         m.ResetEvents();
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Harness h(MotusAssets());
    ASSERT_TRUE(h.LoadScene("Motus"));
    MotusController* m = h.Find<MotusController>("Panel");
    int a = 0, b = 0;
    c.run(*m, Count(a), Count(b));
    EXPECT_EQ(a + b, 0);  // nothing completes inside the call
    h.StepSeconds(1.0);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
  }
}

TEST_F(Motus, CompletionComesAfterDelayAndDuration) {
  int done = 0;
  panel->Scale(1, Ease::Linear, Count(done));
  h.StepSeconds(0.25);
  EXPECT_EQ(PanelTf()->LocalScale(), Vector3(1.0f));  // still waiting out the delay
  h.StepSeconds(0.45);
  EXPECT_EQ(done, 0);
  EXPECT_LT(PanelTf()->LocalScale().x, 0.5f);
  h.StepSeconds(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(PanelTf()->LocalScale(), Vector3(0.0f));

  // Move goes to a local position, Fade takes the alpha of the owner's image.
  panel->Move(1, Ease::InBack);
  panel->Fade(0, Ease::Linear);
  h.StepSeconds(0.8);
  EXPECT_EQ(PanelTf()->LocalPosition(), Vector3(0, 300, 0));
  EXPECT_FLOAT_EQ(panel->GetComponent<TestImage>()->color.a, 0.0f);
  EXPECT_EQ(panel->Instance(), nullptr);
}

TEST_F(Motus, RotationsTakeTheShortWay) {
  // 270 degrees of yaw is reached by turning -90.
  panel->RotateLocal(0, Ease::Linear);
  h.StepSeconds(0.25 + 0.25);
  EXPECT_NEAR(PanelTf()->LocalEulerAngles().y, 315.0f, 1.0f);
  h.StepSeconds(0.3);
  EXPECT_NEAR(PanelTf()->LocalEulerAngles().y, 270.0f, 0.01f);
}

TEST_F(Motus, SequencesRunTheListsInOrder) {
  int done = 0;
  panel->Scale(0, Ease::Linear, Count(done));
  h.StepSeconds(1.0);
  ASSERT_EQ(done, 1);

  // Moves without delays: each pose after one duration more.
  panel->Move();
  h.StepSeconds(0.5);
  EXPECT_NEAR(PanelTf()->LocalPosition().y, 100.0f, 0.01f);
  h.StepSeconds(0.5);
  EXPECT_NEAR(PanelTf()->LocalPosition().y, 300.0f, 0.01f);

  // Scales wait out the delay before each step.
  panel->Scale();
  h.StepSeconds(0.75);
  EXPECT_NEAR(PanelTf()->LocalScale().x, 1.0f, 0.01f);
  h.StepSeconds(0.25);
  EXPECT_NEAR(PanelTf()->LocalScale().x, 1.0f, 0.01f);
  h.StepSeconds(0.5);
  EXPECT_NEAR(PanelTf()->LocalScale().x, 0.0f, 0.01f);
  EXPECT_EQ(done, 1);  // sequences run no listeners
}

TEST_F(Motus, DestroyedOwnerOrControllerMidTween) {
  // The owner dies: the tween dies without completing.
  int panelDone = 0;
  panel->Scale(1, Ease::InBack, Count(panelDone));
  h.StepSeconds(0.5);
  Object::Destroy(panel->GetGameObject());
  h.StepSeconds(1.0);
  EXPECT_EQ(panelDone, 0);

  // The controller dies but its owner lives: the pose is reached, and the completion
  // finds no controller to run listeners for.
  int bubbleDone = 0;
  GameObject* owner = h.Find("BubbleOwner");
  bubble->Scale(0, Ease::OutBack, Count(bubbleDone));
  h.StepSeconds(0.2);
  Object::DestroyImmediate(bubble->GetGameObject());
  h.StepSeconds(1.0);
  EXPECT_EQ(owner->GetTransform()->LocalScale(), Vector3(2.0f));
  EXPECT_EQ(bubbleDone, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Motus, BadIndexOrMissingImageStartsNothing) {
  int pending = 0;
  panel->Scale(0, Ease::OutBack, Count(pending));
  const size_t tweens = Tweens::ActiveCount();
  panel->Scale(2, Ease::OutBack);
  panel->Move(-1, Ease::InBack);
  EXPECT_TRUE(Log::Contains("no targetScale[2]", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("no targetTrans[-1]", LogLevel::Error));
  bubble->RotateLocal(0, Ease::Linear);  // its list is empty
  EXPECT_TRUE(Log::Contains("no targetRotate[0]", LogLevel::Error));
  bubble->Fade(0, Ease::Linear);
  EXPECT_TRUE(Log::Contains("'BubbleOwner' has no image to fade", LogLevel::Error));
  EXPECT_EQ(Tweens::ActiveCount(), tweens);
  h.StepSeconds(1.0);
  EXPECT_EQ(pending, 1);  // the failed calls left the listeners alone
}

}  // namespace
