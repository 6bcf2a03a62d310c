// Interstitial and rewarded ads of the ads controller: one ad of each kind stays loaded,
// a shown ad is replaced as soon as it closes, and a failed load is retried by the
// kind's reload loop. A show takes the caller's action and runs it exactly once.
#include <utility>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Network/NetworkUtil.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

using namespace engine;

// The normal banner uses this request as well, so a change here reaches the banner, interstitial
// and rewarded loads.
AdRequest AdsController::FullScreenRequest() const {
  return AdRequest{.keywords = {Settings::GetString("ads.keyword")}};
}

// Empties the slot before asking, so until the answer arrives interstitialAd is null and
// ShowInterstitialAd goes straight to the caller's action.
void AdsController::LoadInterstitialAd() {
  Release(std::exchange(interstitialAd, nullptr));
  Ref<AdsController> self(this);
  AdInterstitial::Load(interId, FullScreenRequest(),
                       [self](std::shared_ptr<AdInterstitial> ad, std::optional<AdError> error) {
                         AdsController* c = self.Get();
                         if (!c) {
                           // With the controller gone nothing would take ownership of the ad, so
                           // it is destroyed here.
                           if (ad) ad->Destroy();
                           return;
                         }
                         if (!ad || error) {
                           Log::Error("Interstitial ad failed to load{}", error ? error->ToString() : "");
                           c->StartReload(AdFormat::Interstitial);
                           return;
                         }
                         c->OnInterstitialLoaded(std::move(ad));
                       });
}

void AdsController::OnInterstitialLoaded(std::shared_ptr<AdInterstitial> ad) {
  // A late answer never replaces a loaded ad without releasing it.
  Release(std::exchange(interstitialAd, nullptr));
  Log::Info("Interstitial ad loaded successfully {}", ad->GetResponseInfo().ToString());
  interstitialAd = ad;
  Ref<AdsController> self(this);
  // The raw address serves as an identity for TakePending. Capturing the shared_ptr in the ad's
  // own handlers would make the ad keep itself alive.
  const AdFullScreen* id = ad.get();
  ad->OnPaid.Add([](const AdValue& v) { Log::Info("Interstitial ad paid {} {}.", v.valueMicros, v.currencyCode); });
  ad->OnImpression.Add([] { Log::Info("Interstitial ad recorded an impression."); });
  ad->OnClicked.Add([] { Log::Info("Interstitial ad was clicked."); });
  ad->OnFullScreenOpened.Add([] {
    Log::Info("Interstitial ad full screen content opened.");
    if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ad_inter_show("Vintrel");
  });
  ad->OnFullScreenClosed.Add([self, id] {
    AdsController* c = self.Get();
    if (!c) return;
    c->isShowingAdsDontChangeState = false;
    Log::Info("Interstitial ad full screen content closed.");
    // The action is taken out before the reload releases this ad, and runs last, when the next
    // load has been requested. An action that asks for another interstitial right here finds the
    // slot empty unless that load has already been answered, and so goes on without an ad.
    Action action = c->TakePending(id);
    c->LoadInterstitialAd();
    if (action) action();
  });
  ad->OnFullScreenFailed.Add([self, id](const AdError& e) {
    AdsController* c = self.Get();
    if (!c) return;
    Log::Error("Interstitial ad failed to open full screen content with error : {}", e.ToString());
    c->isShowingAdsDontChangeState = false;
    // A failed show still runs the action, so the caller's flow goes on as if the ad had been
    // closed.
    if (Action action = c->TakePending(id)) action();
    c->LoadInterstitialAd();
  });
}

void AdsController::LoadRewardedAd() {
  Release(std::exchange(rewardedAd, nullptr));
  Ref<AdsController> self(this);
  AdRewarded::Load(rewardId, FullScreenRequest(), [self](std::shared_ptr<AdRewarded> ad, std::optional<AdError> error) {
    AdsController* c = self.Get();
    if (!c) {
      if (ad) ad->Destroy();
      return;
    }
    if (!ad || error) {
      Log::Error("Reward fialed to load{}", error ? error->ToString() : "");
      c->StartReload(AdFormat::Rewarded);
      return;
    }
    c->OnRewardedLoaded(std::move(ad));
  });
}

void AdsController::OnRewardedLoaded(std::shared_ptr<AdRewarded> ad) {
  Release(std::exchange(rewardedAd, nullptr));
  Log::Info("Rewarded ad loaded");
  rewardedAd = ad;
  Ref<AdsController> self(this);
  const AdFullScreen* id = ad.get();
  ad->OnPaid.Add([](const AdValue& v) { Log::Info("Rewarded ad paid {} {}.", v.valueMicros, v.currencyCode); });
  ad->OnImpression.Add([] { Log::Info("Rewarded ad recorded an impression."); });
  ad->OnClicked.Add([] { Log::Info("Rewarded ad was clicked."); });
  ad->OnFullScreenOpened.Add([] {
    Log::Info("Rewarded ad full screen content opened.");
    if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ad_reward_show("Vintrel");
  });
  ad->OnFullScreenClosed.Add([self, id] {
    AdsController* c = self.Get();
    if (!c) return;
    c->isShowingAdsDontChangeState = false;
    Log::Info("Rewarded ad full screen content closed.");
    Action action = c->TakePending(id);
    c->LoadRewardedAd();
    if (action) action();
  });
  ad->OnFullScreenFailed.Add([self, id](const AdError& e) {
    AdsController* c = self.Get();
    if (!c) return;
    Log::Error("Rewarded ad failed to open full screen content with error : {}", e.ToString());
    c->isShowingAdsDontChangeState = false;
    // Here the action is the reward, so a rewarded ad that fails to open still grants it.
    if (Action action = c->TakePending(id)) action();
    c->LoadRewardedAd();
  });
}

// Runs the action at once when ads are not available or no ad is ready; otherwise the ad's close
// or failure handler runs it. Callers must therefore cope with the action running inside this
// call. An empty action is accepted.
void AdsController::ShowInterstitialAd(Action action) {
  if (!AdsAvailable()) {
    if (action) action();
    return;
  }
  if (interstitialAd && interstitialAd->CanShowAd()) {
    // The flag and the pending record must be in place before Show: the flag keeps
    // OnAppStateChanged from starting an app-open ad when the player returns from this one, and
    // the handlers look up the action by the ad's address.
    isShowingAdsDontChangeState = true;
    pendingInter_ = {interstitialAd.get(), std::move(action)};
    interstitialAd->Show();
    return;
  }
  if (action) action();
  Log::Error("Interstitial ad vintrel not ready");
}

// Without a ready rewarded ad an interstitial takes its place, and without that the action runs
// straight away, so a missing ad does not cost the player the reward.
void AdsController::ShowRewardAd(Action action) {
  if (!rewardedAd || !rewardedAd->CanShowAd()) {
    Log::Error("rewarded ad not found");
    ShowInterstitialAd(std::move(action));
    return;
  }
  if (!AdsAvailable()) {
    if (action) action();
    return;
  }
  // The action is the reward: it runs when the ad closes, earned or not.
  pendingReward_ = {rewardedAd.get(), std::move(action)};
  isShowingAdsDontChangeState = true;
  rewardedAd->Show([](const AdReward&) { Log::Info("Given reward to player"); });
}

void AdsController::StartReload(AdFormat format) {
  bool& running = format == AdFormat::Interstitial ? reloadingInter_ : reloadingReward_;
  if (running) {
    // One loop per format: it ends in a new load, which covers this failure too.
    Log::Info("AdsController: a {} reload loop already runs", AdFormatName(format));
    return;
  }
  // Raised before the task starts: the loop clears the flag itself, and setting it afterwards
  // could overwrite that and block later loops.
  running = true;
  StartTask(format == AdFormat::Interstitial ? ReloadInterstitial() : ReloadRewarded());
}

namespace {

// Probes until the network answers; an offline answer waits `offlineMs` before the next.
Routine WaitForNetwork(const char* passLog, int offlineMs) {
  // Unlike WaitThenProbeUntilOnline, this probes first and waits only after an offline answer, so
  // a network that is already up adds no delay here.
  bool online = false;
  while (!online) {
    Log::Error("{}", passLog);
    Task<bool> probe = NetworkUtil::GetInternetStatus();  // named: clang 14 fails on the temporary here
    online = co_await probe;
    Log::Error("Wait Run ReloadAds Result");
    if (!online) co_await Delay{offlineMs};
  }
}

}  // namespace

Routine AdsController::ReloadInterstitial() {
  Routine network = WaitForNetwork("Run Reload Inter Ads", 4000);
  co_await network;
  // The fixed 10 s keeps failing loads apart even when the network is up. With two offline probes
  // and a third that succeeds, the new load starts after 4 + 4 + 10 = 18 s plus the probe times.
  co_await Delay{10000};
  reloadingInter_ = false;
  LoadInterstitialAd();
}

Routine AdsController::ReloadRewarded() {
  Routine network = WaitForNetwork("Run Reload Reward Ads", 2000);
  co_await network;
  co_await Delay{10000};
  // Cleared before loading so that a failure of this load can start the loop again.
  reloadingReward_ = false;
  LoadRewardedAd();
}
