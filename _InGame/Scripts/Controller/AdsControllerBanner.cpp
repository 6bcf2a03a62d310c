// Banners of the ads controller: the normal banner, up from the SDK start-up on, and
// the collapsible banner that screens and popups request as they open. Both reload
// after a failed load once the network is there.
#include <string>
#include <utility>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Manager/GameManager.h"
#include "_InGame/Scripts/Network/NetworkUtil.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// The banner spans the 540-unit-wide reference screen the UI is laid out on.
constexpr int kScreenWidthUnits = 540;

AdSize BannerSize() { return AdSize::AnchoredAdaptive(kScreenWidthUnits); }
}  // namespace

// Builds five groups of five digits joined by dashes, 29 characters in all, such as
// 04213-99870-15526-30041-72218. Random::Range has to leave out its upper bound here: a drawn 10
// would become ':', the character after '9'.
std::string AdsController::RandomIDForBannerCollap() {
  std::string id;
  for (int group = 0; group < 5; ++group) {
    for (int digit = 0; digit < 5; ++digit) id += static_cast<char>('0' + Random::Range(0, 10));
    if (group < 4) id += '-';
  }
  return id;
}

// A value of 1 puts the banner at the top; any other value puts it at the bottom. The old view
// goes through Destroy first, since overwriting the pointer alone would skip that call.
void AdsController::CreateBannerView(int top_1_bottom_0) {
  if (bannerView) DestroyBannerAds();
  bannerView = AdBanner::Create(bannerId, BannerSize(), top_1_bottom_0 == 1 ? AdPosition::Top : AdPosition::Bottom);
}

// Replaces the current banner with a new one and requests its ad. When ads are not available it
// returns before touching anything, so a banner already up stays. Handlers are attached before
// Load so that no answer can arrive unheard.
void AdsController::LoadBannerAd(int top_1_bottom_0) {
  if (!AdsAvailable()) return;
  CreateBannerView(top_1_bottom_0);
  Ref<AdsController> self(this);
  AdBanner& banner = *bannerView;
  banner.OnLoaded.Add(
      [&banner] { Log::Info("Banner view loaded an ad with response : {}", banner.GetResponseInfo().ToString()); });
  banner.OnLoadFailed.Add([self](const AdError& e) {
    Log::Error("Banner view failed to load an ad with error : {}", e.ToString());
    if (AdsController* c = self.Get()) c->StartBannerReload(false);
  });
  banner.OnPaid.Add([](const AdValue& v) { Log::Info("Banner view paid {} {}.", v.valueMicros, v.currencyCode); });
  banner.OnImpression.Add([] { Log::Info("Banner view recorded an impression."); });
  banner.OnClicked.Add([] { Log::Info("Banner view was clicked."); });
  banner.OnFullScreenOpened.Add([] {
    Log::Info("Banner view full screen content opened.");
    if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ad_banner_show("Vintrel");
  });
  banner.OnFullScreenClosed.Add([] { Log::Info("Banner view full screen content closed."); });
  Log::Info("Loading banner Ad !!");
  banner.Load(FullScreenRequest());
}

void AdsController::DestroyBannerAds() {
  if (!bannerView) return;
  Log::Info("Destroying banner Ad");
  bannerView->Destroy();
  bannerView.reset();
}

void AdsController::HideBannerAds() {
  if (!bannerView) return;
  Log::Info("Hide banner Ad");
  bannerView->Hide();
}

void AdsController::ShowBannerAds() {
  if (bannerView) {
    Log::Info("Show banner Ad");
    bannerView->Show();
    return;
  }
  Log::Info("Banner Ad is null, so load banner ads");
  LoadBannerAd(0);
}

void AdsController::CreateBannerViewCollap() {
  bannerViewCollap = AdBanner::Create(bannerId, BannerSize(), AdPosition::Bottom);
}

void AdsController::LoadBannerCollap() {
  if (isLoadingBannerCollapsed) {
    // A request whose answer never came stops holding the next ones back.
    if (Time::UnscaledElapsed() - collapRequestedAt_ < kCollapsibleAnswerSeconds) return;
    Log::Error("Banner collap view: no answer in {} s; asking again", kCollapsibleAnswerSeconds);
    isLoadingBannerCollapsed = false;
  }
  if (!AdsAvailable()) return;
  // The flag and the time are set together, after the availability check: set earlier, a return
  // there would hold later requests back until the time-out.
  isLoadingBannerCollapsed = true;
  collapRequestedAt_ = Time::UnscaledElapsed();
  Log::Info("Load banner collap");
  // Destroying the old collapsible view also brings the normal banner back, which fills the space
  // until OnLoaded hides it again.
  if (bannerViewCollap) DestroyBannerViewCollap();
  CreateBannerViewCollap();

  Ref<AdsController> self(this);
  AdBanner& banner = *bannerViewCollap;
  banner.OnLoaded.Add([self, &banner] {
    Log::Info("Banner collap view loaded an ad with response : {}", banner.GetResponseInfo().ToString());
    AdsController* c = self.Get();
    if (!c) return;
    c->isLoadingBannerCollapsed = false;
    c->HideBannerAds();
  });
  banner.OnLoadFailed.Add([self](const AdError& e) {
    Log::Error("Banner collap view failed to load an ad with error : {}", e.ToString());
    AdsController* c = self.Get();
    if (!c) return;
    // With the flag still set, the reload loop's LoadBannerCollap could be turned away by its own
    // guard. The normal banner stands in until a retry succeeds.
    c->isLoadingBannerCollapsed = false;
    c->StartBannerReload(true);
    c->ShowBannerAds();
  });
  banner.OnPaid.Add(
      [](const AdValue& v) { Log::Info("Banner collap view paid {} {}.", v.valueMicros, v.currencyCode); });
  banner.OnImpression.Add([] { Log::Info("Banner collap view recorded an impression."); });
  banner.OnClicked.Add([] { Log::Info("Banner collap view was clicked."); });
  banner.OnFullScreenOpened.Add([self] {
    Log::Info("Banner collap view full screen content opened.");
    AdsController* c = self.Get();
    if (!c) return;
    c->countTimeBannerCollapShow = 0.0f;
    c->isBannerCollapShow = true;
    if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ad_banner_collap_show();
  });
  banner.OnFullScreenClosed.Add([self] {
    AdsController* c = self.Get();
    if (!c) return;
    // With the remote switch on, closing the collapsible ad replaces the normal banner with a
    // freshly requested one; with it off, or with no remote config present, the existing banner is
    // shown again.
    const RemoteConfigData* remote = RemoteConfigData::GetInstance();
    if (remote && remote->isReloadBannerAdsWhenShowBannerCollapseInGamePlay)
      c->LoadBannerAd(0);
    else
      c->ShowBannerAds();
    c->isBannerCollapShow = false;
    c->countTimeBannerCollapShow = 0.0f;
    Log::Info("Banner collap view full screen content closed.");
  });
  AdRequest request;
  // The value "bottom" matches the position in CreateBannerViewCollap, so moving the banner to the
  // other edge means changing both. The id is drawn anew for each request.
  request.extras = {{"collapsible", "bottom"}, {"collapsible_request_id", RandomIDForBannerCollap()}};
  banner.Load(request);
}

void AdsController::DestroyBannerViewCollap() {
  if (!bannerViewCollap) return;
  Log::Info("Destroying banner View Collap.");
  bannerViewCollap->Destroy();
  bannerViewCollap.reset();
  ShowBannerAds();
}

void AdsController::HideAllAds() {
  HideBannerAds();
  DestroyBannerViewCollap();
}

// The reference aliases the flag of the chosen loop, so each kind runs at most one loop and the
// two kinds do not block each other. The flag is raised before the task starts and lowered by the
// loop itself just before it loads again.
void AdsController::StartBannerReload(bool collapsible) {
  bool& running = collapsible ? reloadingCollap_ : reloadingBanner_;
  if (running) {
    Log::Info("AdsController: a {} reload loop already runs", collapsible ? "collapsible banner" : "banner");
    return;
  }
  running = true;
  StartTask(collapsible ? ReloadBanneCollapsedAds() : ReloadBannerAds());
}

// Waits before every probe, the first included, so a load that keeps failing while online is still
// spaced out. Offline for two probes on mobile and online at the third, it finishes after 3 x 10 =
// 30 s plus the probe times; elsewhere the same run takes 6 s.
Routine AdsController::WaitThenProbeUntilOnline() {
  bool online = false;
  while (!online) {
    co_await Delay{GameManager::IsMobilePlatform() ? 10000 : 2000};
    Task<bool> probe = NetworkUtil::GetInternetStatus();  // named: clang 14 fails on the temporary here
    online = co_await probe;
    if (!online) Log::Error("ReloadAds - not connect- retry check connect");
  }
}

Routine AdsController::ReloadBannerAds() {
  Routine network = WaitThenProbeUntilOnline();
  co_await network;
  Log::Error("Reload Banner Ads -  connect- retry get ads");
  // Cleared before the load: if that load fails too, StartBannerReload must be able to start a new
  // loop. Left set, it would refuse and the retries would end.
  reloadingBanner_ = false;
  LoadBannerAd(0);
}

Routine AdsController::ReloadBanneCollapsedAds() {
  Routine network = WaitThenProbeUntilOnline();
  co_await network;
  Log::Error("Reload Banner Collapsed Ads -  connect- retry get ads");
  reloadingCollap_ = false;
  LoadBannerCollap();
}
