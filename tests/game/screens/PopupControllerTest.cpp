// The popup framework on the first scene's popup manager: popups made by class from
// their templates over the dim background and the snowfall layer, the shown list with
// its gone entries, closing by class or all at once, a close that runs once, and a class
// without a template.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/Popup/PopupTest.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"

using namespace engine;

// A popup class with no template in the manager's list.
class PopupProbe : public PopupBase {
  FL_OBJECT(PopupProbe)
};
FL_REGISTER(PopupProbe, PopupBase);
void PopupProbe::Reflect(FieldBuilder<PopupProbe>&) {}

namespace {

// The panels scale in and out in 0.3 s.
constexpr double kTween = 0.3;

class Popups : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("SplashScene"));
    h.Step();
    popups = PopupController::GetInstance();
    ASSERT_NE(popups, nullptr);
  }
  PopupTest* Show(bool bg = true) { return popups->ShowPopup<PopupTest>(bg); }
  bool BackgroundOn() const { return popups->BgPopupObject()->ActiveSelf(); }
  bool SnowOn() const { return popups->SnowFallParticalObject()->ActiveSelf(); }
  bool CameraMode() const { return popups->CanvasPopupController()->renderMode == RenderMode::ScreenSpaceCamera; }
  int LiveEntries() const {
    int n = 0;
    for (const auto& e : popups->listPopupShowings) n += e ? 1 : 0;
    return n;
  }
  static std::string ButtonOk(PopupBase* p) { return p->GetTransform()->Path() + "/Panel/ButtonOk"; }

  Harness h;
  UiDriver ui{h};
  PopupController* popups = nullptr;
};

TEST_F(Popups, OpenOverTheDimBackgroundAndCloseByItsButton) {
  PopupTest* a = Show();
  ASSERT_NE(a, nullptr);
  // Made under the popup parent, open step run: background, snow and camera mode on.
  EXPECT_EQ(a->GetTransform()->Parent(), popups->TransPopup());
  EXPECT_TRUE(BackgroundOn());
  EXPECT_TRUE(SnowOn());
  EXPECT_TRUE(CameraMode());
  h.StepSeconds(kTween + 0.1);
  EXPECT_EQ(a->motusController->GetTransform()->LocalScale(), Vector3(1.0f));
  // The dim background takes the clicks around the panel, the panel its own.
  EXPECT_EQ(UiModule::Current()->Raycast({4, 4}), popups->BgPopupObject());
  EXPECT_EQ(ui.HitAt(ButtonOk(a)), h.Find(ButtonOk(a)));

  // The snowfall is drawn in the popup canvas between the dim background and the popup.
  h.StepSeconds(2.0);
  const UIGeometry* drawn = UiModule::Current()->LastGeometry(popups->CanvasPopupController());
  ASSERT_NE(drawn, nullptr);
  const Texture* flake = popups->SnowFallParticalObject()->GetComponent<ParticleSystem>()->sprite->GetTexture();
  const Texture* panel = a->motusController->GetComponent<Image>()->GetSprite()->GetTexture();
  std::vector<const Texture*> order;
  for (const UIBatch& b : drawn->batches)
    if (order.empty() || order.back() != b.texture) order.push_back(b.texture);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], popups->BgPopupObject()->GetComponent<Image>()->GetSprite()->GetTexture());
  EXPECT_EQ(order[1], flake);
  EXPECT_EQ(order[2], panel);

  Ref<PopupTest> ref(a);
  int ended = 0;
  a->onClosePopupEnd = [&] { ++ended; };
  ASSERT_TRUE(ui.Click(ButtonOk(a)));
  EXPECT_TRUE(ref);  // shrinking
  h.StepSeconds(kTween + 0.1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(BackgroundOn());
  EXPECT_FALSE(SnowOn());
  EXPECT_FALSE(CameraMode());
  // The entry stays, counting as gone.
  EXPECT_EQ(popups->listPopupShowings.size(), 1u);
  EXPECT_FALSE(popups->CheckPopupShowing<PopupTest>());
}

TEST_F(Popups, TheShownListWithAGoneAndALiveEntry) {
  PopupTest* gone = Show();
  gone->ActionClose();
  h.StepSeconds(kTween + 0.1);
  Ref<PopupTest> live(Show(false));
  h.Step();
  ASSERT_EQ(popups->listPopupShowings.size(), 2u);
  EXPECT_EQ(LiveEntries(), 1);
  // Without the background nothing is pruned and the background stays as it was.
  EXPECT_FALSE(BackgroundOn());
  EXPECT_TRUE(popups->CheckPopupShowing<PopupTest>());

  // With it, the live one goes and only the new popup is listed.
  Ref<PopupTest> next(Show(true));
  EXPECT_TRUE(BackgroundOn());
  h.Step();
  EXPECT_FALSE(live);
  ASSERT_EQ(popups->listPopupShowings.size(), 1u);
  EXPECT_EQ(popups->listPopupShowings[0].Get(), next.Get());

  // Closing a class that is not shown does nothing; closing the shown class closes it.
  popups->ClosePopup<PopupProbe>();
  h.StepSeconds(kTween + 0.1);
  EXPECT_TRUE(next);
  popups->ClosePopup<PopupTest>();
  h.StepSeconds(kTween + 0.1);
  EXPECT_FALSE(next);
  EXPECT_FALSE(BackgroundOn());
}

TEST_F(Popups, ACloseRunsItsStepOnce) {
  struct Case {
    const char* label;
    double openFor;                         // seconds of scale-in before the first close
    std::function<void(PopupTest&)> close;  // the closes
  };
  PopupController* const* manager = &popups;
  const Case cases[] = {
      {"closed twice", kTween + 0.1,
       [](PopupTest& p) {
         p.ActionClose();
         p.ActionClose();
       }},
      {"closed during the open tween", 0.1, [](PopupTest& p) { p.ActionClose(); }},
      {"closed, then all closed", kTween + 0.1,
       [manager](PopupTest& p) {
         p.ActionClose();
         (*manager)->CloseAllPopupShowing();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PopupTest* p = Show();
    Ref<PopupTest> ref(p);
    int ended = 0;
    p->onClosePopupEnd = [&] { ++ended; };
    h.StepSeconds(c.openFor);
    c.close(*p);
    // Gone only when its own scale-out ends, not when the scale-in would have.
    h.StepSeconds(kTween - 0.05);
    EXPECT_TRUE(ref);
    h.StepSeconds(0.15);
    EXPECT_FALSE(ref);
    h.StepSeconds(1.0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(BackgroundOn());
  }
}

TEST_F(Popups, APopupRemovedWhileClosingLeavesTheNextOneDimmed) {
  PopupTest* old = Show();
  Ref<PopupTest> oldRef(old);
  int ended = 0;
  old->onClosePopupEnd = [&] { ++ended; };
  h.StepSeconds(kTween + 0.1);
  old->ActionClose();
  h.StepSeconds(kTween - 0.05);
  // Shown in the last frame of the old one's scale-out: it is removed, and its close
  // step never switches the new popup's background off.
  PopupTest* next = Show();
  old->ActionClose();  // a late click on the removed popup
  h.StepSeconds(0.2);
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(BackgroundOn());
  EXPECT_TRUE(SnowOn());
  EXPECT_FALSE(next->IsClosing());
}

TEST_F(Popups, AClassWithoutATemplateShowsNothing) {
  Ref<PopupTest> shown(Show());
  popups->ClosePopup<PopupTest>();
  h.StepSeconds(kTween + 0.1);
  ASSERT_FALSE(BackgroundOn());
  Log::ClearCaptured();
  EXPECT_EQ(popups->ShowPopup<PopupProbe>(true), nullptr);
  EXPECT_TRUE(Log::Contains("no popup template of class PopupProbe", LogLevel::Error));
  EXPECT_FALSE(BackgroundOn());
  EXPECT_EQ(popups->listPopupShowings.size(), 1u);

  // Nor does it take away a popup that is up.
  Ref<PopupTest> up(Show());
  EXPECT_EQ(popups->ShowPopup<PopupProbe>(true), nullptr);
  h.Step();
  EXPECT_TRUE(up);
  EXPECT_TRUE(BackgroundOn());
}

TEST_F(Popups, CloseAllWithNothingShownStillClearsTheBackground) {
  PopupTest* p = Show();
  Ref<PopupTest> ref(p);
  popups->listPopupShowings.clear();  // taken off the list: it closes on its own only
  popups->CloseAllPopupShowing();
  EXPECT_FALSE(BackgroundOn());
  EXPECT_FALSE(SnowOn());
  EXPECT_FALSE(CameraMode());
  h.StepSeconds(1.0);
  EXPECT_TRUE(ref);

  // With popups listed, every one starts closing and the list is emptied.
  Ref<PopupTest> a(Show()), b(Show(false));
  popups->CloseAllPopupShowing();
  EXPECT_TRUE(popups->listPopupShowings.empty());
  EXPECT_TRUE(a->IsClosing() && b->IsClosing());
  h.StepSeconds(kTween + 0.1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(Popups, TheManagerOutlivesSceneLoadsAndACopyRemovesItself) {
  Ref<PopupTest> p(Show());
  ASSERT_TRUE(h.LoadScene("SplashScene"));  // a second manager comes with the scene
  h.Step();
  EXPECT_EQ(PopupController::GetInstance(), popups);
  int managers = 0;
  h.Rt().ForEachObject([&](GameObject* go) { managers += go->GetComponent<PopupController>() ? 1 : 0; }, true);
  EXPECT_EQ(managers, 1);
  EXPECT_TRUE(p);
}

TEST(PopupVersionCheck, AnOutdatedAppClosesEveryPopupOnceTheSwitchesAreRead) {
  struct Case {
    const char* newest;
    bool closes;
  };
  for (const Case c : {Case{"1.0.0", false}, Case{"9.9.9", true}, Case{"0.9", false}}) {
    SCOPED_TRACE(c.newest);
    const std::filesystem::path doc =
        std::filesystem::temp_directory_path() / ("frostlane_popup_version_" + std::to_string(getpid()) + ".json");
    std::ofstream(doc) << R"({"newVersionApp": ")" << c.newest << R"("})";
    HarnessOptions o;
    o.settings = {{"remoteConfig.url", doc.string()}};
    Harness h(o);
    ASSERT_TRUE(h.LoadScene("SplashScene"));
    PopupController* popups = PopupController::GetInstance();
    Ref<PopupTest> open(popups->ShowPopup<PopupTest>(true));
    ASSERT_TRUE(h.StepUntil([] { return RemoteConfigData::GetInstance()->isGetDataConfigFromKorvane; }, 10.0));
    h.StepSeconds(0.2);  // the check looks every 0.1 s
    EXPECT_EQ(open->IsClosing(), c.closes);
    EXPECT_EQ(popups->listPopupShowings.empty(), c.closes);
    EXPECT_EQ(popups->BgPopupObject()->ActiveSelf(), !c.closes);
    std::filesystem::remove(doc);
  }
}

}  // namespace
