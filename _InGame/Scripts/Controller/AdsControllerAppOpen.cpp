// App-open ads of the ads controller: the first one ends the splash; later ones show
// when the app comes back to the foreground. A loaded ad is usable for 4 hours of
// wall-clock time. Failed app-open loads are not retried.
#include <chrono>
#include <utility>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
constexpr double kAppOpenFreshHours = 4.0;

void LogAppOpenLoadFailure(const std::optional<AdError>& error) {
  if (error)
    Log::Error("App open ad failed to load an ad with error : {}", error->ToString());
  else
    Log::Error("Unexpected error: App open ad load event fired with  null ad and null error.");
}
}  // namespace

bool AdsController::isOpenAdsAvailable() const {
  if (!_appOpenAd || !loadTime) return false;
  std::chrono::duration<double, std::ratio<3600>> age = WallClock::UtcNow() - *loadTime;
  return age.count() < kAppOpenFreshHours;
}

void AdsController::DestroyAd() {
  if (!_appOpenAd) return;
  Log::Info("Destroying app open ad.");
  Release(std::exchange(_appOpenAd, nullptr));
}

void AdsController::RegisterAppOpenHandlers(AdAppOpen& ad) {
  Ref<AdsController> self(this);
  const AdFullScreen* id = &ad;
  ad.OnPaid.Add([](const AdValue& v) { Log::Info("App open ad paid {} {}.", v.valueMicros, v.currencyCode); });
  ad.OnImpression.Add([] { Log::Info("App open ad recorded an impression."); });
  ad.OnClicked.Add([] { Log::Info("App open ad was clicked."); });
  ad.OnFullScreenOpened.Add([] {
    Log::Info("App open ad full screen content opened.");
    if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ad_open_show();
  });
  ad.OnFullScreenClosed.Add([self, id] {
    AdsController* c = self.Get();
    if (!c) return;
    Log::Info("App open ad full screen content closed.");
    Action action = c->TakePending(id);
    c->LoadOpenAdsChangeState();
    if (action) action();
  });
  ad.OnFullScreenFailed.Add([self, id](const AdError& e) {
    AdsController* c = self.Get();
    if (!c) return;
    Log::Error("App open ad failed to open full screen content with error : {}", e.ToString());
    // The action waits for a close that will not come; at launch the splash time-out
    // hands over instead.
    c->TakePending(id);
    c->LoadOpenAdsChangeState();
  });
}

void AdsController::OnAppOpenLoaded(std::shared_ptr<AdAppOpen> ad, bool firstTime) {
  // A late answer never replaces a loaded ad without releasing it.
  Release(std::exchange(_appOpenAd, nullptr));
  Log::Info("App open ad loaded with response : {}", ad->GetResponseInfo().ToString());
  _appOpenAd = ad;
  loadTime = WallClock::UtcNow();
  RegisterAppOpenHandlers(*ad);
  // After the hand-over the ad waits for a return to the foreground.
  if (!firstTime || isHomeScene) return;
  if (AdsAvailable()) {
    Ref<AdsController> self(this);
    ShowAppOpenAdWithAction([self] {
      if (AdsController* c = self.Get()) c->GoHomeAfterFirstAppOpen();
    });
  } else {
    GoHomeAfterFirstAppOpen();
  }
}

void AdsController::LoadOpenAdsFirstTime() {
  if (_appOpenAd) DestroyAd();
  // The first load happens once per process.
  if (isShowOpenAdsWhenStartGame) return;
  isShowOpenAdsWhenStartGame = true;
  Log::Info("Loading app open ad first time.");
  LoadAppOpen(true);
}

void AdsController::LoadOpenAdsChangeState() {
  if (_appOpenAd) DestroyAd();
  Log::Info("Loading app open ad change state.");
  LoadAppOpen(false);
}

void AdsController::LoadAppOpen(bool firstTime) {
  Ref<AdsController> self(this);
  AdAppOpen::Load(openAdsId, AdRequest{},
                  [self, firstTime](std::shared_ptr<AdAppOpen> ad, std::optional<AdError> error) {
                    AdsController* c = self.Get();
                    if (!c) {
                      if (ad) ad->Destroy();
                      return;
                    }
                    if (!ad || error) {
                      LogAppOpenLoadFailure(error);
                      // No retry: the first failure ends the splash, later ones wait for the
                      // next return to the foreground.
                      if (firstTime) c->GoHomeAfterFirstAppOpen();
                      return;
                    }
                    c->OnAppOpenLoaded(std::move(ad), firstTime);
                  });
}

void AdsController::ShowAppOpenAdWithAction(Action action) {
  if (_appOpenAd && _appOpenAd->CanShowAd() && isOpenAdsAvailable()) {
    Log::Info("Showing app open ad.");
    pendingOpen_ = {_appOpenAd.get(), std::move(action)};
    _appOpenAd->Show();
    return;
  }
  Log::Error("App open ad is not ready yet.");
  if (action) action();
}

void AdsController::ShowAppOpenAd() {
  if (_appOpenAd && _appOpenAd->CanShowAd() && isOpenAdsAvailable()) {
    Log::Info("Showing app open ad.");
    _appOpenAd->Show();
    return;
  }
  Log::Error("App open ad is not ready yet.");
}

void AdsController::OnAppStateChanged(AppState state) {
  Log::Info("App State changed to : {}", AppStateName(state));
  if (isShowingAdsDontChangeState) {
    Log::Info("Don't show open ads when change state because user watch ads");
    return;
  }
  // Foreground shows begin only once the splash has handed over.
  if (state != AppState::Foreground || !isHomeScene) return;
  if (isOpenAdsAvailable()) {
    StartCoroutine(ShowAppOpenAdsWithDelay());
  } else {
    Log::Info("Reload and show open ads");
    LoadOpenAdsChangeState();
  }
}

Routine AdsController::ShowAppOpenAdsWithDelay() {
  co_await WaitForSeconds{0.2f};
  if (isVintrelInited) ShowAppOpenAd();
}
