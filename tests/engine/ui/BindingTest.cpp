/*
 * Checks calls that a scene file binds to UI events. Scenes are loaded, buttons, an input field
 * and a wheel are driven through the UI driver, and a Receiver component records which methods ran
 * with which arguments. Bindings are checked when the scene loads, so a wrong one fails the load,
 * while a target lost later is met when the event fires.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/FortuneWheel.h"
#include "engine/ui/InputField.h"

using namespace engine;
using namespace ui_test;

namespace {

class Receiver : public Behaviour {
  FL_OBJECT(Receiver)
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Gold(int g) { calls.push_back("Gold " + std::to_string(g)); }
  void Name(std::string n) { calls.push_back("Name " + n); }
};
FL_REGISTER(Receiver, Behaviour);
void Receiver::Reflect(FieldBuilder<Receiver>&) {}
// Registering a method makes it bindable by name; a name without it, such as "Missing", is refused
// at load.
FL_METHOD(Receiver, Hit);
FL_METHOD(Receiver, Gold);
FL_METHOD(Receiver, Name);

TEST(Bindings, SceneCallsRunWithStaticAndEventArguments) {
  Harness h(Assets());
  UiDriver ui(h);
  ASSERT_TRUE(h.LoadScene("Bound"));
  auto* rx = h.Find<Receiver>("Receiver");
  auto* own = h.Find<Receiver>("Canvas/Play");
  int codeCalls = 0;
  h.Find<Button>("Canvas/Play")->onClick.AddListener([&] {
    // Code listeners run after the scene's calls.
    EXPECT_EQ(rx->calls.size(), 2u);
    ++codeCalls;
  });
  ASSERT_TRUE(ui.Click("Canvas/Play"));
  // Gold gets a fixed 5 from the scene here, while the input field and the wheel pass on the value
  // of their event.
  EXPECT_EQ(rx->calls, (std::vector<std::string>{"Hit", "Gold 5"}));
  EXPECT_EQ(own->calls, (std::vector<std::string>{"Hit"}));
  EXPECT_EQ(codeCalls, 1);

  ASSERT_TRUE(ui.Type("Canvas/Name", "Al"));
  EXPECT_EQ(rx->calls.back(), "Name Al");

  auto* wheel = h.Find<FortuneWheel>("Canvas/Wheel");
  ASSERT_TRUE(wheel->Spin(nullptr));
  // The wait lets the spin finish; the amount of the winning sector is then the argument Gold
  // receives.
  h.StepSeconds(2.1);
  EXPECT_EQ(rx->calls.back(), "Gold " + std::to_string(wheel->sectors[size_t(wheel->TargetSector())].amount));
}

TEST(Bindings, CopiesKeepSceneCallsAndPointThemAtTheCopy) {
  Harness h(Assets());
  UiDriver ui(h);
  ASSERT_TRUE(h.LoadScene("Bound"));
  auto* play = h.Find<Button>("Canvas/Play");
  play->onClick.AddListener([] { FAIL() << "code listeners are not copied"; });
  Button* copy = Instantiate(play, h.Find("Canvas")->GetTransform());
  // Moved away from the original, so that the click lands on the copy alone.
  copy->GetTransform()->SetLocalPosition({0, 400, 0});
  auto* copyOwn = copy->GetComponent<Receiver>();
  ASSERT_TRUE(ui.Click("Canvas/Play(Clone)"));
  EXPECT_EQ(copyOwn->calls, (std::vector<std::string>{"Hit"}));  // the copy's own receiver
  EXPECT_EQ(h.Find<Receiver>("Canvas/Play")->calls.size(), 0u);
  EXPECT_EQ(h.Find<Receiver>("Receiver")->calls.size(), 2u);  // outside the copy: the same one
}

TEST(Bindings, UnknownMethodsAndWrongArgumentsFailTheLoad) {
  Harness h(Assets());
  EXPECT_FALSE(h.LoadScene("BadBinding"));
  EXPECT_TRUE(Log::Contains(
      "object 'Canvas/A', component Button, field 'onClick[0]': Receiver has no bindable method \"Missing\"",
      LogLevel::Error));
  EXPECT_TRUE(Log::Contains("Gold takes a whole number, which this event does not give", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("Hit takes nothing; \"arg\" does not fit", LogLevel::Error));
}

TEST(Bindings, ATargetThatWentIsSkippedWithAWarning) {
  Harness h(Assets());
  UiDriver ui(h);
  ASSERT_TRUE(h.LoadScene("Bound"));
  Object::DestroyImmediate(h.Find("Receiver"));
  EXPECT_TRUE(ui.Click("Canvas/Play"));
  EXPECT_TRUE(Log::Contains("the target of Receiver.Hit is gone", LogLevel::Warning));
  // One lost target does not stop the rest: the button's own receiver is still called.
  EXPECT_EQ(h.Find<Receiver>("Canvas/Play")->calls.size(), 1u);
}

}  // namespace
