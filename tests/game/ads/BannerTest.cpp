/*
 * Tests how the normal bottom banner and the collapsible one share the screen. The fixture waits
 * for the home screen, removes the banners that screen made and notes how many requests came
 * before, so the helpers count just what a test caused. A test then loads banners, steps time for
 * the answers, and compares the controller's pointers with what the presenter displays.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/sdk/Analytics.h"
#include "tests/game/ads/AdsFixture.h"

using namespace engine;

namespace {

// Counts the events of one name by reading the whole analytics file again at each call.
size_t EventCount(const std::string& name) {
  size_t n = 0;
  std::ifstream in(Analytics::File());
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    if (j["kind"] == "event" && j["name"] == name) ++n;
  }
  return n;
}

// The banner loads of the network since the home screen's own, in order.
std::vector<ServedRequest> BannerRequests() {
  std::vector<ServedRequest> out;
  const std::vector<ServedRequest>& all = AdsTest::Network().Requests();
  // The start index is the request count stored by SettleHomeBanner, so the home screen's own
  // loads are skipped.
  for (size_t i = AdsTest::requestsAtHome; i < all.size(); ++i)
    if (all[i].format == AdFormat::Banner) out.push_back(all[i]);
  return out;
}

size_t CollapsibleRequests() {
  size_t n = 0;
  // The count is 1 for a request that carries the key and 0 for a normal banner.
  for (const ServedRequest& r : BannerRequests()) n += r.request.extras.count("collapsible");
  return n;
}

}  // namespace

class Banners : public AdsTest {
 public:
  void SetUp() override {
    AdsTest::SetUp();
    if (HasFatalFailure()) return;
    WaitForHome();
    SettleHomeBanner();
    // Event counts depend on this: tracking has to be ready before a banner is shown.
    ASSERT_TRUE(h.StepUntil([] { return TrackingManager::GetInstance()->isCanFire(); }, 3.0));
  }
  // A banner pointer may be set while nothing is displayed, so visibility is asked of the
  // presenter by id. A null pointer counts as not visible.
  static bool Visible(const std::shared_ptr<AdBanner>& b) { return b && Presenter().Banner(b->Id()) != nullptr; }
};

TEST(BannerCollapRequestId, FiveGroupsOfFiveDigits) {
  for (int i = 0; i < 200; ++i) {
    const std::string id = AdsController::RandomIDForBannerCollap();
    // Five groups of five digits and four hyphens make 29 characters. The hyphens sit at 5, 11, 17
    // and 23, where the index modulo 6 is 5.
    ASSERT_EQ(id.size(), 29u) << id;
    for (size_t p = 0; p < id.size(); ++p) {
      if (p % 6 == 5)
        EXPECT_EQ(id[p], '-') << id;
      else
        EXPECT_TRUE(id[p] >= '0' && id[p] <= '9') << id;
    }
  }
}

TEST_F(Banners, NormalBannerAtTheBottomWithTheKeywordAndTheCollapsibleOneWithItsExtras) {
  Ads()->InitMobileAds();
  h.StepSeconds(1.0);
  ASSERT_TRUE(Visible(Ads()->bannerView));
  EXPECT_EQ(Ads()->bannerView->Position(), AdPosition::Bottom);
  Ads()->LoadBannerCollap();
  Ads()->LoadBannerCollap();  // a second screen while the first request is pending
  h.StepSeconds(1.0);
  const auto requests = BannerRequests();
  // Three loads lead to two requests, because the second collapsible call is dropped while the
  // first is pending.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].request.keywords, std::vector<std::string>{Settings::GetString("ads.keyword")});
  EXPECT_TRUE(requests[0].request.extras.empty());
  EXPECT_TRUE(requests[1].request.keywords.empty());
  EXPECT_EQ(requests[1].request.extras.at("collapsible"), "bottom");
  EXPECT_EQ(requests[1].request.extras.at("collapsible_request_id").size(), 29u);
  // The collapsible banner takes the normal one's place.
  EXPECT_TRUE(Visible(Ads()->bannerViewCollap));
  EXPECT_FALSE(Visible(Ads()->bannerView));
  EXPECT_TRUE(Ads()->IsBannerCollapShow());
}

TEST_F(Banners, ExpandedCollapsibleGoesAfterFourSeconds) {
  Ads()->InitMobileAds();
  h.StepSeconds(1.0);
  Ads()->LoadBannerCollap();
  ASSERT_TRUE(h.StepUntil([] { return Ads()->IsBannerCollapShow(); }, 2.0));
  const double expanded = Now();
  ASSERT_TRUE(h.StepUntil([] { return !Ads()->bannerViewCollap; }, 5.0));
  // The four seconds run from the step in which the banner was seen expanded. Closing it brings
  // the normal banner back.
  EXPECT_NEAR(Now() - expanded, 4.0, 0.05);
  EXPECT_FALSE(Ads()->IsBannerCollapShow());
  EXPECT_TRUE(Visible(Ads()->bannerView));
  EXPECT_EQ(EventCount("ad_banner_collap_show"), 1u);
}

TEST_F(Banners, CollapsingByThePlayerKeepsTheStripOrReloadsTheBanner) {
  for (bool reload : {false, true}) {
    SCOPED_TRACE(reload);
    RemoteConfigData::GetInstance()->isReloadBannerAdsWhenShowBannerCollapseInGamePlay = reload;
    // The first pass leaves a normal banner behind, so the second one does not initialise again.
    if (!Ads()->bannerView) Ads()->InitMobileAds();
    h.StepSeconds(1.0);
    // Holding the old banner keeps its address in use, so a different pointer later really means a
    // new banner.
    std::shared_ptr<AdBanner> normal = Ads()->bannerView;
    Ads()->LoadBannerCollap();
    ASSERT_TRUE(h.StepUntil([] { return Ads()->IsBannerCollapShow(); }, 2.0));
    Presenter().CollapseBanner(Ads()->bannerViewCollap->Id());
    h.Step(2);
    EXPECT_FALSE(Ads()->IsBannerCollapShow());
    EXPECT_TRUE(Visible(Ads()->bannerViewCollap));  // stays, collapsed, until the next request
    EXPECT_EQ(Ads()->bannerView != normal, reload);
    h.StepSeconds(1.0);
    EXPECT_TRUE(Visible(Ads()->bannerView));
    // Together with the second before, this is well past the four seconds after which an expanded
    // banner would have closed.
    h.StepSeconds(4.0);
    EXPECT_TRUE(Ads()->bannerViewCollap);  // no auto-close once collapsed
  }
}

TEST_F(Banners, NewRequestReplacesTheCollapsibleBannerOnScreen) {
  Ads()->InitMobileAds();
  h.StepSeconds(1.0);
  Ads()->LoadBannerCollap();
  h.StepSeconds(1.0);
  std::shared_ptr<AdBanner> first = Ads()->bannerViewCollap;
  ASSERT_TRUE(Visible(first));
  Ads()->LoadBannerCollap();
  // The old banner is destroyed inside the call, before the new request is answered; the normal
  // one fills the gap.
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_TRUE(Visible(Ads()->bannerView));  // for that moment
  h.StepSeconds(1.0);
  EXPECT_TRUE(Visible(Ads()->bannerViewCollap));
  EXPECT_EQ(Presenter().VisibleBanners().size(), 1u);
}

TEST_F(Banners, RequestThatNeverAnswersTimesOut) {
  // The scripted answers are used in order: the first request hangs and the one after the time-out
  // is filled.
  Network().Script(AdFormat::Banner, {AdOutcome::NeverAnswer(), AdOutcome::Fill()});
  Ads()->LoadBannerCollap();
  h.StepSeconds(5.0);
  Ads()->LoadBannerCollap();
  EXPECT_EQ(CollapsibleRequests(), 1u);
  // Added to the 5 s already stepped, this ends 0.1 s past the limit. Only then does another call
  // send a new request.
  h.StepSeconds(AdsController::kCollapsibleAnswerSeconds - 5.0 + 0.1);
  Ads()->LoadBannerCollap();
  EXPECT_EQ(CollapsibleRequests(), 2u);
  EXPECT_TRUE(Log::Contains("Banner collap view: no answer", LogLevel::Error));
  h.StepSeconds(1.0);
  EXPECT_TRUE(Visible(Ads()->bannerViewCollap));
  EXPECT_FALSE(Ads()->IsLoadingBannerCollapsed());
}

TEST_F(Banners, AdsOffCreatesNoBanner) {
  RemoteConfigData::GetInstance()->isAdsAvailable = false;
  Ads()->InitMobileAds();
  Ads()->LoadBannerCollap();
  // With no banner to show this tries to load one, and the switch blocks that load too.
  Ads()->ShowBannerAds();
  h.StepSeconds(2.0);
  EXPECT_EQ(Ads()->bannerView, nullptr);
  EXPECT_EQ(Ads()->bannerViewCollap, nullptr);
  EXPECT_TRUE(BannerRequests().empty());
  EXPECT_TRUE(Log::Contains("Banner Ad is null, so load banner ads"));
  // The other formats still load.
  EXPECT_EQ(Network().RequestCount(AdFormat::Interstitial), 1u);
}
