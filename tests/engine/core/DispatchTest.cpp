// The per-frame dispatch of Update, FixedUpdate and LateUpdate: the order, what happens
// to behaviours switched off, made or destroyed while the steps run, and behaviours that
// leave the lists because they have no step of their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"

using namespace engine;
using namespace testing_support;

namespace {

std::vector<std::string>& Steps() {
  static std::vector<std::string> s;
  return s;
}

// Notes every step as "name:U", "name:F" or "name:L"; `onUpdate` runs inside Update.
class Stepper : public Behaviour {
  FL_OBJECT(Stepper)
 public:
  std::function<void(Stepper&)> onUpdate;

 protected:
  void Start() override { Steps().push_back(GetGameObject()->Name() + ":Start"); }
  void Update() override {
    Steps().push_back(GetGameObject()->Name() + ":U");
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override { Steps().push_back(GetGameObject()->Name() + ":F"); }
  void LateUpdate() override { Steps().push_back(GetGameObject()->Name() + ":L"); }
};

// Has an Update only.
class UpdateOnly : public Behaviour {
  FL_OBJECT(UpdateOnly)
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// Has a FixedUpdate only.
class FixedOnly : public Behaviour {
  FL_OBJECT(FixedOnly)
 public:
  int fixedUpdates = 0;

 protected:
  void FixedUpdate() override { ++fixedUpdates; }
};

// Has no step at all.
class NoSteps : public Behaviour {
  FL_OBJECT(NoSteps)
};

}  // namespace

FL_REGISTER(Stepper, Behaviour);
void Stepper::Reflect(FieldBuilder<Stepper>&) {}
FL_REGISTER(UpdateOnly, Behaviour);
void UpdateOnly::Reflect(FieldBuilder<UpdateOnly>&) {}
FL_REGISTER(FixedOnly, Behaviour);
void FixedOnly::Reflect(FieldBuilder<FixedOnly>&) {}
FL_REGISTER(NoSteps, Behaviour);
void NoSteps::Reflect(FieldBuilder<NoSteps>&) {}

namespace {

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override { Steps().clear(); }
  Stepper* Make(const std::string& name) { return GameObject::Create(name)->AddComponent<Stepper>(); }
  // The steps of one frame without the fixed ones (a frame of 1/60 s has 0 or 1 of them).
  std::vector<std::string> FrameSteps() {
    Steps().clear();
    h.Step();
    std::vector<std::string> out;
    for (const std::string& s : Steps())
      if (!s.ends_with(":F")) out.push_back(s);
    return out;
  }
  Harness h{TestAssets()};
};

using Names = std::vector<std::string>;

TEST_F(Dispatch, UpdatesRunInTheOrderBehavioursWereSwitchedOnThenTheLateSteps) {
  Make("A");
  Stepper* b = Make("B");
  Make("C");
  EXPECT_EQ(FrameSteps(), (Names{"A:Start", "B:Start", "C:Start", "A:U", "B:U", "C:U", "A:L", "B:L", "C:L"}));
  // Switched off and on again, B goes to the end of the lists.
  b->SetEnabled(false);
  b->SetEnabled(true);
  EXPECT_EQ(FrameSteps(), (Names{"A:U", "C:U", "B:U", "A:L", "C:L", "B:L"}));
}

TEST(DispatchChanges, ChangesMadeDuringAnUpdate) {
  struct Case {
    const char* name;
    // Run in A's Update of the second frame, on A, B (after A) and C (before A).
    std::function<void(Stepper& a, Stepper& b, Stepper& c)> change;
    Names secondFrame, thirdFrame;
  };
  const std::vector<Case> cases = {
      {"nothing",
       [](Stepper&, Stepper&, Stepper&) {},  //
       {"C:U", "A:U", "B:U", "C:L", "A:L", "B:L"},
       {"C:U", "A:U", "B:U", "C:L", "A:L", "B:L"}},
      {"a later one switched off",
       [](Stepper&, Stepper& b, Stepper&) { b.SetEnabled(false); },
       {"C:U", "A:U", "C:L", "A:L"},
       {"C:U", "A:U", "C:L", "A:L"}},
      {"a later one switched off and on: to the end, not twice",
       [](Stepper&, Stepper& b, Stepper&) {
         b.SetEnabled(false);
         b.SetEnabled(true);
       },
       {"C:U", "A:U", "C:L", "A:L", "B:L"},
       {"C:U", "A:U", "B:U", "C:L", "A:L", "B:L"}},
      {"an earlier one switched off and on: not again this frame",
       [](Stepper&, Stepper&, Stepper& c) {
         c.SetEnabled(false);
         c.SetEnabled(true);
       },
       {"C:U", "A:U", "B:U", "A:L", "B:L", "C:L"},
       {"A:U", "B:U", "C:U", "A:L", "B:L", "C:L"}},
      {"itself switched off: no late step",
       [](Stepper& a, Stepper&, Stepper&) { a.SetEnabled(false); },
       {"C:U", "A:U", "B:U", "C:L", "B:L"},
       {"C:U", "B:U", "C:L", "B:L"}},
      {"a later one destroyed at once",
       [](Stepper&, Stepper& b, Stepper&) { Object::DestroyImmediate(b.GetGameObject()); },
       {"C:U", "A:U", "C:L", "A:L"},
       {"C:U", "A:U", "C:L", "A:L"}},
      {"a later one destroyed at the end of the frame",
       [](Stepper&, Stepper& b, Stepper&) { Object::Destroy(b.GetGameObject()); },
       {"C:U", "A:U", "B:U", "C:L", "A:L", "B:L"},
       {"C:U", "A:U", "C:L", "A:L"}},
      {"itself destroyed at once",
       [](Stepper& a, Stepper&, Stepper&) { Object::DestroyImmediate(a.GetGameObject()); },
       {"C:U", "A:U", "B:U", "C:L", "B:L"},
       {"C:U", "B:U", "C:L", "B:L"}},
      {"a new one: started and updated from the next frame",
       [](Stepper&, Stepper&, Stepper&) { GameObject::Create("D")->AddComponent<Stepper>(); },
       {"C:U", "A:U", "B:U", "C:L", "A:L", "B:L"},
       {"D:Start", "C:U", "A:U", "B:U", "D:U", "C:L", "A:L", "B:L", "D:L"}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Harness fresh{TestAssets()};
    Steps().clear();
    Stepper* c = GameObject::Create("C")->AddComponent<Stepper>();
    Stepper* a = GameObject::Create("A")->AddComponent<Stepper>();
    Stepper* b = GameObject::Create("B")->AddComponent<Stepper>();
    fresh.Step();
    bool done = false;
    a->onUpdate = [&](Stepper& self) {
      if (done) return;
      done = true;
      tc.change(self, *b, *c);
    };
    auto frame = [&] {
      Steps().clear();
      fresh.Step();
      Names out;
      for (const std::string& s : Steps())
        if (!s.ends_with(":F")) out.push_back(s);
      return out;
    };
    EXPECT_EQ(frame(), tc.secondFrame);
    EXPECT_EQ(frame(), tc.thirdFrame);
  }
}

TEST_F(Dispatch, BehavioursLeaveTheListsOfTheStepsTheyDoNotHave) {
  Runtime& rt = *Runtime::Current();
  auto* u = GameObject::Create("U")->AddComponent<UpdateOnly>();
  auto* f = GameObject::Create("F")->AddComponent<FixedOnly>();
  GameObject::Create("N")->AddComponent<NoSteps>();
  h.Step();
  h.Step();  // the first frame of 1/60 s has no fixed step
  ASSERT_GT(f->fixedUpdates, 0);
  EXPECT_EQ(rt.UpdateListSize(0), 1u);  // Update: U
  EXPECT_EQ(rt.UpdateListSize(1), 1u);  // FixedUpdate: F
  EXPECT_EQ(rt.UpdateListSize(2), 0u);  // LateUpdate: nobody

  // Switched off and on again, U does not come back to the late list.
  u->SetEnabled(false);
  h.Step();
  EXPECT_EQ(rt.UpdateListSize(0), 0u);
  u->SetEnabled(true);
  h.Step();
  EXPECT_EQ(rt.UpdateListSize(0), 1u);
  EXPECT_EQ(rt.UpdateListSize(2), 0u);

  // A switched-off behaviour keeps its fixed step.
  f->SetEnabled(false);
  const int before = f->fixedUpdates;
  h.StepSeconds(0.5);
  EXPECT_EQ(f->fixedUpdates, before + 25);
  EXPECT_EQ(u->updates, 3 + 30);
}

}  // namespace
