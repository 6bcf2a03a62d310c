// The frame of the ads controller: the instance, the splash and its hand-over, the
// start-up and restart of every format, and the remote ads switch. The formats live in
// AdsControllerFullScreen.cpp (interstitial, rewarded) and AdsControllerAppOpen.cpp.
#include "_InGame/Scripts/Controller/AdsController.h"

#include <algorithm>
#include <utility>

#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

using namespace engine;

FL_REGISTER(AdsController, Behaviour);
void AdsController::Reflect(FieldBuilder<AdsController>& f) {
  f.Field("loadingBar", &AdsController::loadingBar).Field("nativeAdsObject", &AdsController::nativeAdsObject);
}

namespace {
// The splash lasts at most this long before it hands over by itself.
constexpr float kSplashSeconds = 10.0f;
}  // namespace

void AdsController::Awake() {
  if (Scene* scene = GetGameObject()->GetScene()) splashSceneName_ = scene->Name();
  // Marked before the test, so a copy is marked too; it goes at once and never starts.
  DontDestroyOnLoad(GetGameObject());
  if (!_instance) {
    _instance = this;
  } else if (_instance.Get() != this) {
    DestroyImmediate(GetGameObject());
    return;
  }
  bannerId = Settings::GetString("ads.bannerUnitId");
  interId = Settings::GetString("ads.interstitialUnitId");
  rewardId = Settings::GetString("ads.rewardedUnitId");
  nativeAdsId = Settings::GetString("ads.nativeUnitId");
  openAdsId = Settings::GetString("ads.appOpenUnitId");
}

void AdsController::Start() {
  Ref<AdsController> self(this);
  appStateToken_ = AppStateEvents::Subscribe([self](AppState state) {
    if (AdsController* c = self.Get()) c->OnAppStateChanged(state);
  });
}

void AdsController::OnDestroy() {
  if (appStateToken_) AppStateEvents::Unsubscribe(appStateToken_);
  appStateToken_ = 0;
}

void AdsController::Update() {
  // An expanded collapsible banner goes 4 s after it expanded.
  if (isBannerCollapShow) {
    countTimeBannerCollapShow += Time::DeltaTime();
    if (countTimeBannerCollapShow >= 4.0f) {
      countTimeBannerCollapShow = 0.0f;
      DestroyBannerViewCollap();
      isBannerCollapShow = false;
    }
  }
  if (elapsedTime <= kSplashSeconds) {
    elapsedTime += Time::DeltaTime();
    // The bar advances in irregular jumps, on about one frame in ten.
    if (Random::Range(0, 10) == 0) SetLoadingBar(elapsedTime / kSplashSeconds);
  }
  if (elapsedTime > kSplashSeconds && !isSkipOpenAds && !isHomeScene) {
    isSkipOpenAds = true;
    SetLoadingBar(1.0f);
    LoadHomeSceneWithSkipOpenAds();
  }
}

void AdsController::SetLoadingBar(float value) {
  if (Slider* bar = loadingBar.Get()) bar->SetValue(std::clamp(value, 0.0f, 1.0f));
}

std::string AdsController::HandOverSceneName() {
  const std::string launch = SceneManager::LaunchScene();
  return launch.empty() ? "HomeScene" : launch;
}

void AdsController::LoadHandOverScene() {
  // The splash hands over only while it is up: a scene loaded by other means meanwhile
  // (a tool, a test) is never replaced by it.
  Scene* active = SceneManager::GetActiveScene();
  if (active && active->Name() != splashSceneName_) {
    Log::Info("AdsController: '{}' is up already; the splash does not hand over", active->Name());
    return;
  }
  SceneManager::LoadScene(HandOverSceneName());
}

void AdsController::LoadHomeSceneWithSkipOpenAds() {
  Log::Info("SKip Open Ads");
  isHomeScene = true;
  LoadHandOverScene();
}

void AdsController::GoHomeAfterFirstAppOpen() {
  // The time-out, the first load's answer and the close of the first ad may all arrive;
  // only the first of them hands over.
  if (isHomeScene) {
    Log::Info("AdsController: the splash has already handed over");
    return;
  }
  SetLoadingBar(1.0f);
  isHomeScene = true;
  LoadHandOverScene();
}

bool AdsController::AdsAvailable() {
  // Read at each use, so a fetch that answers later takes effect at the next call.
  const RemoteConfigData* remote = RemoteConfigData::GetInstance();
  return !remote || remote->isAdsAvailable;
}

void AdsController::InitMobileAds() {
  isVintrelInited = true;
  LoadBannerAd(0);
  LoadOpenAdsFirstTime();
  LoadInterstitialAd();
  LoadRewardedAd();
  RequestNativeAd();
}

void AdsController::RestartAds() {
  Log::Info("Restart Ads");
  Log::Info("Ads Initialising");
  LoadBannerAd(0);
  LoadOpenAdsChangeState();
  LoadInterstitialAd();
  LoadRewardedAd();
  RequestNativeAd();
  if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ActionReconnectNetwork();
}

void AdsController::Release(std::shared_ptr<AdFullScreen> ad) {
  if (!ad) return;
  Action pending = TakePending(ad.get());
  ad->Destroy();
  // A shown ad that is taken away never closes: its caller's action runs now.
  if (pending) pending();
}

AdsController::Action AdsController::TakePending(const AdFullScreen* ad) {
  for (PendingAction* p : {&pendingInter_, &pendingReward_, &pendingOpen_}) {
    if (ad && p->ad == ad) {
      if (p != &pendingOpen_) isShowingAdsDontChangeState = false;
      Action a = std::move(p->action);
      *p = {};
      return a ? a : [] {};
    }
  }
  return nullptr;
}
