/*
 * Drives banner ads, native ads and app pause events through a headless engine, with simulated
 * time standing in for network delay and player action. The banner tests record events as strings
 * and compare whole sequences, while the presenter tells what is on screen at that moment.
 * Settings or scripted outcomes decide how a load ends, and the steps are sized to stop just
 * before or just after the configured delays. The native tests follow an ad from its loader to
 * registered views, which is what triggers its impression. The last test shows that pause changes
 * reach subscribers on the next step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"
#include "engine/sdk/AdBanner.h"
#include "engine/sdk/AdNativeLoader.h"
#include "engine/sdk/AppStateEvents.h"
#include "engine/sdk/HeadlessAdPresenter.h"
#include "engine/sdk/HouseAdNetwork.h"

using namespace engine;

namespace {

// Turns events into strings in arrival order. The handlers hold log by reference, so it must be
// alive whenever the banner raises an event.
void Watch(AdBanner& b, std::vector<std::string>& log) {
  b.OnLoaded.Add([&log] { log.push_back("loaded"); });
  b.OnLoadFailed.Add([&log](const AdError& e) { log.push_back("load failed: " + e.message); });
  b.OnImpression.Add([&log] { log.push_back("impression"); });
  b.OnPaid.Add([&log](const AdValue&) { log.push_back("paid"); });
  b.OnClicked.Add([&log] { log.push_back("clicked"); });
  b.OnFullScreenOpened.Add([&log] { log.push_back("opened"); });
  b.OnFullScreenClosed.Add([&log] { log.push_back("closed"); });
}

class Banners : public ::testing::Test {
 protected:
  // Options is static because it runs while h is still being constructed.
  Banners() : h(Options()) {}
  static HarnessOptions Options() {
    HarnessOptions o;
    // The step lengths in the tests depend on these delays: a load answers after 0.5 s, a landing
    // screen closes after 2 s and an expanded banner collapses after 6 s. Changing one means
    // changing the steps around it.
    o.settings = {{"ads.house.banner.latencySeconds", "0.5"},
                  {"ads.house.closeSeconds", "2"},
                  {"ads.house.collapseSeconds", "6"}};
    return o;
  }
  // Looks up the current presenter on each call and dereferences it unchecked, so a harness must
  // be running.
  HeadlessAdPresenter& Presenter() { return *HeadlessAdPresenter::Current(); }
  Harness h;
};

TEST_F(Banners, ShowsAtTheBottomOnceLoadedAndFollowsShowHideDestroy) {
  auto banner = AdBanner::Create("unit/banner", AdSize::AnchoredAdaptive(540), AdPosition::Bottom);
  std::vector<std::string> log;
  Watch(*banner, log);
  banner->Load({.keywords = {"racing"}});
  // 0.4 s stops short of the 0.5 s latency; the next 0.2 s reach 0.6 s and let the answer in.
  h.StepSeconds(0.4);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Presenter().Banner(banner->Id()), nullptr);
  h.StepSeconds(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded", "impression", "paid"}));
  // The strip pointer is read before Hide and not afterwards; later checks ask the presenter
  // again, because hiding makes the lookup return null.
  const BannerStrip* strip = Presenter().Banner(banner->Id());
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->position, AdPosition::Bottom);
  EXPECT_EQ(strip->size.width, 540);
  EXPECT_EQ(strip->size.height, 84);
  EXPECT_FALSE(strip->expanded);

  banner->Hide();
  EXPECT_EQ(Presenter().Banner(banner->Id()), nullptr);
  banner->Show();
  EXPECT_NE(Presenter().Banner(banner->Id()), nullptr);
  h.Step(2);
  EXPECT_EQ(log.size(), 3u) << "showing again is not a new impression";

  // A tap opens the landing screen; its close is the full-screen close.
  Presenter().ClickBanner(banner->Id());
  h.Step(2);
  ASSERT_NE(Presenter().Screen(), nullptr);
  EXPECT_EQ(Presenter().Screen()->format, AdFormat::Banner);
  // Just past the 2 s after which the landing screen closes by itself.
  h.StepSeconds(2.1);
  EXPECT_EQ(Presenter().Screen(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded", "impression", "paid", "clicked", "opened", "closed"}));

  banner->Destroy();
  EXPECT_TRUE(Presenter().VisibleBanners().empty());
  // Load and Show after Destroy must do nothing: a full second is twice the latency, yet the log
  // stays at six entries and no banner appears.
  banner->Load({});
  banner->Show();
  h.StepSeconds(1);
  EXPECT_EQ(log.size(), 6u);
  EXPECT_TRUE(Presenter().VisibleBanners().empty());
}

TEST_F(Banners, CollapsibleArrivesExpandedAndCollapses) {
  auto banner = AdBanner::Create("unit/banner", AdSize::AnchoredAdaptive(360), AdPosition::Bottom);
  std::vector<std::string> log;
  Watch(*banner, log);
  // The extras ask for a collapsible banner. It arrives expanded, so "opened" follows the
  // impression without any click.
  banner->Load({.extras = {{"collapsible", "bottom"}, {"collapsible_request_id", "12345-67890-12345-67890-12345"}}});
  h.StepSeconds(0.6);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded", "impression", "paid", "opened"}));
  ASSERT_NE(Presenter().Banner(banner->Id()), nullptr);
  EXPECT_TRUE(Presenter().Banner(banner->Id())->expanded);
  EXPECT_TRUE(banner->IsCollapsible());
  EXPECT_EQ(HouseAdNetwork::Current()->Requests().back().request.extras.at("collapsible_request_id"),
            "12345-67890-12345-67890-12345");

  // A click on the expanded banner is only a click: it is its own full-screen content.
  Presenter().ClickBanner(banner->Id());
  h.Step(2);
  EXPECT_EQ(Presenter().Screen(), nullptr);
  // Shown at about 0.5 s, the banner is due to collapse at about 6.5 s. The clock now reaches 0.6
  // + 0.03 + 5.8 = 6.43 s, so it is still expanded; the following 0.2 s carry it past.
  h.StepSeconds(5.8);
  EXPECT_TRUE(banner->IsExpanded());
  h.StepSeconds(0.2);  // the headless player collapses it 6 s after it showed
  EXPECT_FALSE(Presenter().Banner(banner->Id())->expanded);
  EXPECT_FALSE(banner->IsExpanded());
  EXPECT_EQ(log, (std::vector<std::string>{"loaded", "impression", "paid", "opened", "clicked", "closed"}));
}

TEST_F(Banners, FailedLoadAndSupersededLoad) {
  // The loads take these outcomes in order: the first fails, the second fills after 2 s, the third
  // after 0.1 s.
  HouseAdNetwork::Current()->Script(AdFormat::Banner,
                                    {AdOutcome::Fail("No fill."), AdOutcome::Fill(2.0), AdOutcome::Fill(0.1)});
  auto banner = AdBanner::Create("unit/banner", AdSize::AnchoredAdaptive(320), AdPosition::Top);
  std::vector<std::string> log;
  Watch(*banner, log);
  banner->Load({});
  h.StepSeconds(1);
  EXPECT_EQ(log, (std::vector<std::string>{"load failed: No fill."}));
  EXPECT_TRUE(Presenter().VisibleBanners().empty());

  banner->Load({});  // slow answer
  banner->Load({});  // quick answer: the slow one no longer counts
  // Three seconds outlast both answers, so a late "loaded" from the 2 s load would be counted
  // below.
  h.StepSeconds(3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "loaded"), 1);
  ASSERT_EQ(Presenter().VisibleBanners().size(), 1u);
  EXPECT_EQ(Presenter().VisibleBanners()[0].position, AdPosition::Top);

  // A banner the game lets go of leaves the screen.
  banner.reset();
  EXPECT_TRUE(Presenter().VisibleBanners().empty());
}

TEST_F(Banners, HiddenBannerShowsWhenAskedAfterLoading) {
  auto banner = AdBanner::Create("unit/banner", AdSize::AnchoredAdaptive(320), AdPosition::Bottom);
  // Hiding before the load is remembered: the banner loads but stays off the screen until Show.
  banner->Hide();
  banner->Load({});
  h.StepSeconds(1);
  EXPECT_TRUE(banner->IsLoaded());
  EXPECT_TRUE(Presenter().VisibleBanners().empty());
  banner->Show();
  EXPECT_EQ(Presenter().VisibleBanners().size(), 1u);
}

TEST(NativeAds, LoadedPartsRegisteredViewsAndOneImpression) {
  Harness h;
  auto loader = AdNativeLoader::Create("unit/native");
  std::shared_ptr<AdNative> ad;
  int impressions = 0;
  loader->OnLoaded.Add([&](const std::shared_ptr<AdNative>& a) { ad = a; });
  // Comparing addresses proves the impression names the very object that OnLoaded handed over, not
  // a copy.
  loader->OnImpression.Add([&](const AdNative& a) {
    ++impressions;
    EXPECT_EQ(&a, ad.get());
  });
  loader->Load({});
  loader.reset();  // a pending load keeps its loader
  // Has to be an ASSERT, since ad is dereferenced from here on.
  ASSERT_TRUE(h.StepUntil([&] { return ad != nullptr; }, 5));

  const HouseCreative& c = HouseAdNetwork::Current()->Creative();
  EXPECT_EQ(ad->Headline(), c.headline);
  EXPECT_EQ(ad->CallToAction(), c.callToAction);
  EXPECT_EQ(ad->Advertiser(), c.advertiser);
  EXPECT_EQ(ad->Body(), c.body);
  EXPECT_EQ(ad->Icon().width, 64);
  // Four bytes per pixel: 64 x 64 x 4 = 16384 for the icon, 16 x 16 x 4 = 1024 for the logo.
  EXPECT_EQ(ad->Icon().rgba.size(), 64u * 64u * 4u);
  EXPECT_EQ(ad->AdChoicesLogo().rgba.size(), 16u * 16u * 4u);
  ASSERT_EQ(ad->Images().size(), 1u);

  GameObject* icon = GameObject::Create("Icon");
  GameObject* gone = GameObject::Create("Gone");
  // gone keeps pointing at the destroyed object, and RegisterView must refuse it just as it
  // refuses null.
  Object::DestroyImmediate(gone);
  EXPECT_FALSE(ad->RegisterView(AdNativeAsset::Headline, nullptr));
  EXPECT_FALSE(ad->RegisterView(AdNativeAsset::Headline, gone));
  h.Step(2);
  EXPECT_EQ(impressions, 0) << "only a registered view records the impression";
  // Two views are registered before the next step, yet together they count as one impression; a
  // third view registered later adds none.
  EXPECT_TRUE(ad->RegisterView(AdNativeAsset::Icon, icon));
  EXPECT_TRUE(ad->RegisterView(AdNativeAsset::Headline, GameObject::Create("Headline")));
  EXPECT_EQ(ad->RegisteredView(AdNativeAsset::Icon), icon);
  h.Step(2);
  EXPECT_EQ(impressions, 1);
  EXPECT_TRUE(ad->RegisterView(AdNativeAsset::CallToAction, GameObject::Create("Cta")));
  h.Step(2);
  EXPECT_EQ(impressions, 1);
}

TEST(NativeAds, FailedLoadReportsTheError) {
  HarnessOptions o;
  o.settings = {{"ads.house.native.fill", "false"}, {"ads.house.native.failMessage", "Request error."}};
  Harness h(o);
  auto loader = AdNativeLoader::Create("unit/native");
  std::optional<AdError> error;
  bool loaded = false;
  loader->OnFailed.Add([&](const AdError& e) { error = e; });
  loader->OnLoaded.Add([&](const std::shared_ptr<AdNative>&) { loaded = true; });
  loader->Load({});
  // Waiting on the error rather than on a fixed time keeps the test independent of the default
  // latency.
  ASSERT_TRUE(h.StepUntil([&] { return error.has_value(); }, 5));
  EXPECT_EQ(error->message, "Request error.");
  EXPECT_FALSE(loaded);
}

TEST(AppStateNotifier, PauseAndResumeBecomeBackgroundAndForeground) {
  Harness h;
  std::vector<std::string> states;
  // The token is what Unsubscribe needs later; the handler refers to the local states vector.
  int token = AppStateEvents::Subscribe([&](AppState s) { states.push_back(AppStateName(s)); });
  h.Step();
  h.Rt().SendApplicationPause(true);
  EXPECT_TRUE(states.empty()) << "raised on the main loop, not inside the window's call";
  h.Step();
  h.Rt().SendApplicationPause(false);
  h.Step();
  EXPECT_EQ(states, (std::vector<std::string>{"Background", "Foreground"}));
  AppStateEvents::Unsubscribe(token);
  h.Rt().SendApplicationPause(true);
  h.Step();
  // The third pause came after unsubscribing, so the count stays at two.
  EXPECT_EQ(states.size(), 2u);
}

}  // namespace
