// The on-screen presenter of a window, driven headless as a player would: through the
// UI driver, by the objects' paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/render/RenderModule.h"
#include "engine/sdk/AdBanner.h"
#include "engine/sdk/AdInterstitial.h"
#include "engine/sdk/AdRewarded.h"
#include "engine/sdk/Consent.h"
#include "engine/sdk/SdkModule.h"
#include "engine/sdk/UiAdPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// The tests look up everything the presenter shows below the root object HouseAds: full-screen ads
// at this path, the consent form under Dialogs and banner strips under Banners.
const std::string kScreen = "HouseAds/Screens/Screen";
const std::string kDialog = "HouseAds/Dialogs/Consent";

class OnScreenAds : public ::testing::Test {
 protected:
  // Members are built in declaration order, so h must stay declared before ui, which is built from
  // it. The presenter is installed last because SdkModule::Current() is used here after the
  // harness has been built.
  OnScreenAds() : h(Options()), ui(h) { SdkModule::Current()->SetPresenter(std::make_unique<UiAdPresenter>()); }
  static HarnessOptions Options() {
    HarnessOptions o;
    // The numbers in the tests hang on these settings. A latency of 0.5 s fits inside the 2 s that
    // Load waits and the 0.7 s the banner tests step, and the 3 s reward time gives the countdown
    // its texts.
    o.settings = {{"ads.house.interstitial.latencySeconds", "0.5"},
                  {"ads.house.rewarded.latencySeconds", "0.5"},
                  {"ads.house.banner.latencySeconds", "0.5"},
                  {"ads.house.rewardSeconds", "3"},
                  {"ads.house.headline", "Frostlane"},
                  {"ads.house.callToAction", "Play"}};
    return o;
  }
  template <class Ad>
  std::shared_ptr<Ad> Load(const std::string& unit) {
    // The callback fills this local by reference while StepUntil runs frames. The error argument
    // is ignored, so a load that fails shows up as a wait that runs out and a null return; callers
    // assert on the pointer before using it where they need to.
    std::shared_ptr<Ad> loaded;
    Ad::Load(unit, {}, [&](std::shared_ptr<Ad> ad, std::optional<AdError>) { loaded = std::move(ad); });
    EXPECT_TRUE(h.StepUntil([&] { return loaded != nullptr; }, 2));
    return loaded;
  }
  // Call this before Show, or the first events can be missed. The handlers append to the fixture's
  // one log, so two watched ads would mix their entries in it.
  void Watch(AdFullScreen& ad) {
    ad.OnFullScreenOpened.Add([this] { log.push_back("opened"); });
    ad.OnClicked.Add([this] { log.push_back("clicked"); });
    ad.OnFullScreenClosed.Add([this] { log.push_back("closed"); });
    ad.OnFullScreenFailed.Add([this](const AdError& e) { log.push_back("failed: " + e.message); });
  }

  Harness h;
  UiDriver ui;
  std::vector<std::string> log;
};

TEST_F(OnScreenAds, InterstitialScreenOpensTakesTheTouchesAndClosesByItsButton) {
  // A button of the game in the middle of the screen, under the ad.
  GameObject* game = GameObject::Create("Game");
  game->AddComponent<RectTransform>();
  game->AddComponent<Canvas>();
  game->AddComponent<CanvasScaler>();
  GameObject* play = GameObject::Create("Play", game->GetTransform());
  play->AddComponent<RectTransform>()->sizeDelta = {300, 300};
  play->AddComponent<Image>();
  int gameClicks = 0;
  play->AddComponent<Button>()->onClick.AddListener([&] { ++gameClicks; });

  auto ad = Load<AdInterstitial>("unit/inter");
  ASSERT_TRUE(ad);
  Watch(*ad);
  ad->Show();
  // The presenter counts as busy as soon as Show returns, before any frame has run; the opened
  // event is checked only after stepping.
  EXPECT_TRUE(SdkModule::Current()->GetPresenter().ScreenBusy());
  h.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"opened"}));
  EXPECT_TRUE(ui.IsVisible(kScreen));
  EXPECT_EQ(ui.TextOf(kScreen + "/Panel/Headline"), "Frostlane");
  EXPECT_EQ(ui.TextOf(kScreen + "/Panel/Action"), "Play");

  // Click answers false when another object takes the touch. The same click on the same button
  // succeeds further down, once the ad has closed, which proves the ad was what blocked it.
  EXPECT_FALSE(ui.Click("Game/Play")) << "the ad lies over the game";
  EXPECT_EQ(gameClicks, 0);
  // Pressing the call to action reports a click but leaves the screen up; it takes the Close
  // button to end it.
  ASSERT_TRUE(ui.Click(kScreen + "/Panel/Action"));
  h.Step();
  ASSERT_TRUE(ui.Click(kScreen + "/Close"));
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "clicked", "closed"}));
  EXPECT_EQ(h.Find(kScreen), nullptr);
  EXPECT_FALSE(SdkModule::Current()->GetPresenter().ScreenBusy());
  ASSERT_TRUE(ui.Click("Game/Play"));
  EXPECT_EQ(gameClicks, 1);

  // A second ad while one is up is refused; the screen survives a scene load.
  auto first = Load<AdInterstitial>("unit/inter");
  // Both ads are loaded before either is shown, so the refusal comes from Show and not from
  // loading. The first ad is not watched, which leaves the log with the second one's events alone.
  auto second = Load<AdInterstitial>("unit/inter");
  first->Show();
  log.clear();
  Watch(*second);
  second->Show();
  h.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"failed: Another full-screen ad is showing."}));
  ASSERT_TRUE(h.LoadScene("HomeScene"));
  h.Step();
  EXPECT_TRUE(ui.IsVisible(kScreen));
}

TEST_F(OnScreenAds, RewardedScreenCountsDownThenRewardsAndOnlyThenOffersClose) {
  auto ad = Load<AdRewarded>("unit/rewarded");
  ASSERT_TRUE(ad);
  Watch(*ad);
  int rewards = 0;
  // The reward callback is separate from the events in the log, so rewards are counted on their
  // own. The count must be 1 when the countdown ends and still 1 after closing.
  ad->Show([&](const AdReward&) { ++rewards; });
  h.Step(2);
  EXPECT_EQ(ui.TextOf(kScreen + "/Countdown"), "Reward in 3");
  EXPECT_FALSE(ui.IsVisible(kScreen + "/Close"));
  EXPECT_FALSE(ui.Click(kScreen + "/Close"));
  // About 1.5 of the 3 seconds are left after this step, and the text shows 2. The further 1.6 s
  // bring the total to 3.1 s, just past the moment of the reward.
  h.StepSeconds(1.5);
  EXPECT_EQ(ui.TextOf(kScreen + "/Countdown"), "Reward in 2");
  EXPECT_EQ(rewards, 0);
  h.StepSeconds(1.6);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(ui.TextOf(kScreen + "/Countdown"), "Reward earned");
  ASSERT_TRUE(ui.IsVisible(kScreen + "/Close"));
  ASSERT_TRUE(ui.Click(kScreen + "/Close"));
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "closed"}));
  EXPECT_EQ(rewards, 1);
}

TEST_F(OnScreenAds, ScreenTakenAwayByOthersEndsInsteadOfHanging) {
  auto ad = Load<AdInterstitial>("unit/inter");
  Watch(*ad);
  ad->Show();
  h.Step(2);
  // This removes the whole ad UI behind the presenter's back, without its Close button. The ad
  // must still report closed once and free the presenter for the next one.
  Object::Destroy(h.Find("HouseAds"));
  h.Step(3);  // gone at the end of this frame, ended in the next, reported in the one after
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "closed"}));
  EXPECT_FALSE(SdkModule::Current()->GetPresenter().ScreenBusy());
}

TEST_F(OnScreenAds, BannerStripAtTheBottomClicksHidesAndGoes) {
  auto banner = AdBanner::Create("unit/banner", AdSize::AnchoredAdaptive(540), AdPosition::Bottom);
  std::vector<std::string> events;
  banner->OnClicked.Add([&] { events.push_back("clicked"); });
  banner->OnFullScreenOpened.Add([&] { events.push_back("opened"); });
  banner->OnFullScreenClosed.Add([&] { events.push_back("closed"); });
  banner->Load({});
  h.StepSeconds(0.7);
  const std::string path = "HouseAds/Banners/Banner_" + std::to_string(banner->Id());
  ASSERT_TRUE(ui.IsVisible(path));
  // Corner 0 is the lower left and corner 2 the upper right. An adaptive banner 540 wide is 84
  // high here, so the strip spans (0, 0) to (540, 84).
  auto corners = h.Find(path)->GetComponent<RectTransform>()->GetWorldCorners();
  EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f);  // on the bottom edge, the screen's width
  EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
  EXPECT_NEAR(corners[2].x, 540.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 84.0f, 1e-3f);

  // A tap opens the landing screen over it.
  ASSERT_TRUE(ui.Click(path));
  h.Step(3);
  EXPECT_TRUE(ui.IsVisible(kScreen));
  ASSERT_TRUE(ui.Click(kScreen + "/Close"));
  h.Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"clicked", "opened", "closed"}));

  // Hiding keeps the banner's object, so Show brings it back at once without another load. Destroy
  // takes the object away, which is checked after a frame.
  banner->Hide();
  EXPECT_FALSE(ui.IsVisible(path));
  banner->Show();
  EXPECT_TRUE(ui.IsVisible(path));
  banner->Destroy();
  h.Step();
  EXPECT_EQ(h.Find(path), nullptr);
}

TEST_F(OnScreenAds, CollapsibleBannerArrivesExpandedUntilCollapsed) {
  auto banner = AdBanner::Create("unit/banner", AdSize::AnchoredAdaptive(540), AdPosition::Bottom);
  bool closed = false;
  banner->OnFullScreenClosed.Add([&] { closed = true; });
  // The collapsible extra makes the banner arrive more than 300 high instead of 84, with a
  // Collapse button of its own.
  banner->Load({.extras = {{"collapsible", "bottom"}}});
  h.StepSeconds(0.7);
  const std::string path = "HouseAds/Banners/Banner_" + std::to_string(banner->Id());
  ASSERT_TRUE(banner->IsExpanded());
  EXPECT_GT(h.Find(path)->GetComponent<RectTransform>()->sizeDelta.y, 300.0f);
  ASSERT_TRUE(ui.Click(path + "/Collapse"));
  h.Step(2);
  // Collapsing is reported through the full-screen closed event although the strip stays visible.
  // The Collapse button's object goes, and the height falls back to 84.
  EXPECT_TRUE(closed);
  EXPECT_FALSE(banner->IsExpanded());
  EXPECT_TRUE(ui.IsVisible(path));
  EXPECT_EQ(h.Find(path + "/Collapse"), nullptr);
  EXPECT_NEAR(h.Find(path)->GetComponent<RectTransform>()->sizeDelta.y, 84.0f, 1e-3f);
}

TEST_F(OnScreenAds, ConsentDialogWaitsForThePlayersAnswer) {
  struct Case {
    const char* button;
    bool accepted;
  };
  for (const Case& c : {Case{"Decline", false}, Case{"Accept", true}}) {
    SCOPED_TRACE(c.button);
    // Each pass forgets the previous answer first, so that the form is required again and the
    // second button meets a fresh dialog.
    Consent::Reset();
    bool updated = false, answered = false;
    Consent::Update({}, [&](std::optional<ConsentError>) { updated = true; });
    ASSERT_TRUE(h.StepUntil([&] { return updated; }, 2));
    // Only a callback without an error counts as an answer, so a form that failed to show could
    // not pass for a decision.
    Consent::LoadAndShowFormIfRequired([&](std::optional<ConsentError> e) { answered = !e; });
    h.StepSeconds(5);
    EXPECT_FALSE(answered) << "nobody answers for the player";
    ASSERT_TRUE(ui.IsVisible(kDialog));
    EXPECT_EQ(ui.TextOf(kDialog + "/Panel/Title"), "Your privacy");
    ASSERT_TRUE(ui.Click(kDialog + "/Panel/" + c.button));
    ASSERT_TRUE(h.StepUntil([&] { return answered; }, 1));
    EXPECT_EQ(Consent::Decision(), c.accepted);
    h.Step();
    EXPECT_EQ(h.Find(kDialog), nullptr);
  }
}

TEST_F(OnScreenAds, DialogAndScreensFitTheWindowHeldEitherWay) {
  // Panels and buttons laid out for a 540 x 960 phone stay whole on a landscape window
  // and on a taller phone, not cut at the screen's edges.
  struct Size {
    int width, height;
  };
  for (Size size : {Size{540, 960}, Size{960, 540}, Size{720, 1600}, Size{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    RenderModule::Current()->SetScreenSize(size.width, size.height);
    // ASSERT_NE returns from this lambda alone, which is why it must return void; the loop then
    // goes on with the next part. Two opposite corners are enough for an upright rectangle, and
    // half a pixel is allowed for rounding.
    auto inside = [&](const std::string& path) {
      SCOPED_TRACE(path);
      GameObject* go = h.Find(path);
      ASSERT_NE(go, nullptr);
      auto c = go->GetComponent<RectTransform>()->GetWorldCorners();
      EXPECT_GE(c[0].x, -0.5f);
      EXPECT_GE(c[0].y, -0.5f);
      EXPECT_LE(c[2].x, size.width + 0.5f);
      EXPECT_LE(c[2].y, size.height + 0.5f);
    };
    Consent::Reset();
    bool updated = false, answered = false;
    Consent::Update({}, [&](std::optional<ConsentError>) { updated = true; });
    ASSERT_TRUE(h.StepUntil([&] { return updated; }, 2));
    Consent::LoadAndShowFormIfRequired([&](std::optional<ConsentError>) { answered = true; });
    ASSERT_TRUE(h.StepUntil([&] { return ui.IsVisible(kDialog); }, 2));
    h.Step();
    for (const char* part : {"/Panel", "/Panel/Ribbon", "/Panel/Accept", "/Panel/Decline"}) inside(kDialog + part);
    ASSERT_TRUE(ui.Click(kDialog + "/Panel/Accept"));
    // Each size has to end with the dialog answered and, below, the ad closed. A screen left open
    // would make the next size's Show fail as a second ad.
    ASSERT_TRUE(h.StepUntil([&] { return answered; }, 1));

    auto ad = Load<AdRewarded>("unit/rewarded");
    ASSERT_TRUE(ad);
    bool closed = false;
    ad->OnFullScreenClosed.Add([&] { closed = true; });
    ad->Show([](const AdReward&) {});
    h.Step(2);
    for (const char* part : {"/Panel", "/Panel/Ribbon", "/Panel/Action", "/Countdown"}) inside(kScreen + part);
    // The Close button appears only once the 3 s reward time is over, so its position is checked
    // after this wait and not with the other parts.
    h.StepSeconds(3.5);
    inside(kScreen + "/Close");
    ASSERT_TRUE(ui.Click(kScreen + "/Close"));
    ASSERT_TRUE(h.StepUntil([&] { return closed; }, 1));
    h.Step();
  }
}

}  // namespace
