// The game's one gateway to the ads stand-in, made in the first scene and kept for the
// whole process. It holds the ad objects of every format, loads them once the ads
// start-up has initialised the SDK, reloads them after failures, shows them for the
// screens and popups, reports ad openings to analytics, and drives the splash: a
// loading bar that fills over 10 s and the one hand-over to "HomeScene".
//
// Full-screen shows take the caller's action and run it exactly once: when the ad
// closes (a rewarded ad whether or not the reward was earned), or at once when no ad
// can be shown. Actions outlive the call, so callers capture handles (Ref) to their
// objects, never `this`, and do nothing when the object is gone.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/sdk/AdAppOpen.h"
#include "engine/sdk/AdInterstitial.h"
#include "engine/sdk/AdRewarded.h"
#include "engine/sdk/AppStateEvents.h"
#include "engine/sdk/WallClock.h"
#include "engine/ui/Slider.h"

class AdsController : public engine::Behaviour {
  FL_OBJECT(AdsController)
 public:
  using Action = std::function<void()>;

  // Ad units (settings of the build, read at creation).
  std::string bannerId;
  std::string interId;
  std::string rewardId;
  std::string nativeAdsId;
  std::string openAdsId;

  std::shared_ptr<engine::AdInterstitial> interstitialAd;
  std::shared_ptr<engine::AdRewarded> rewardedAd;

  // InitMobileAds has run.
  bool isVintrelInited = false;
  // An interstitial or rewarded ad is between its show call and its close or failed show.
  bool isShowingAdsDontChangeState = false;

  // The splash loading bar (a scene object of the first scene; skipped once gone).
  engine::Ref<engine::Slider> loadingBar;

  static AdsController* GetInstance() { return _instance.Get(); }

  // Loads every format, in this order: banner, first app-open ad, interstitial,
  // rewarded, native. Called by the ads start-up once the SDK is ready.
  void InitMobileAds();
  // Loads every format anew after the network came back.
  void RestartAds();
  // The splash's hand-over by time-out.
  void LoadHomeSceneWithSkipOpenAds();

  // The scene the splash hands over to: "HomeScene", or the scene asked for by name at
  // launch.
  static std::string HandOverSceneName();

  // Full-screen formats.
  void LoadInterstitialAd();
  void LoadRewardedAd();
  void ShowInterstitialAd(Action action);
  // Always true; reward buttons call it before ShowRewardAd.
  bool CanShowRewardAd() const { return true; }
  // Falls back to an interstitial when no rewarded ad is ready.
  void ShowRewardAd(Action action);

  // App-open ads.
  void LoadOpenAdsFirstTime();
  void LoadOpenAdsChangeState();
  // An app-open ad is present and was loaded less than 4 hours ago (wall clock).
  bool isOpenAdsAvailable() const;
  void ShowAppOpenAdWithAction(Action action);
  void ShowAppOpenAd();
  void DestroyAd();
  void OnAppStateChanged(engine::AppState state);

  // Splash state, for the screens that follow it.
  bool IsHomeScene() const { return isHomeScene; }
  bool IsSkipOpenAds() const { return isSkipOpenAds; }
  float SplashElapsedTime() const { return elapsedTime; }
  const std::shared_ptr<engine::AdAppOpen>& AppOpenAd() const { return _appOpenAd; }
  // True while the interstitial's / rewarded ad's reload loop runs.
  bool IsReloadingInterstitial() const { return reloadingInter_; }
  bool IsReloadingRewarded() const { return reloadingReward_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // An action waiting for the close of the ad it was attached to.
  struct PendingAction {
    const engine::AdFullScreen* ad = nullptr;
    Action action;
  };

  // The remote ads switch, read at each use.
  static bool AdsAvailable();
  engine::AdRequest FullScreenRequest() const;
  void SetLoadingBar(float value);
  // The splash's hand-over after the first app-open ad, once.
  void GoHomeAfterFirstAppOpen();
  void LoadHandOverScene();

  void OnInterstitialLoaded(std::shared_ptr<engine::AdInterstitial> ad);
  void OnRewardedLoaded(std::shared_ptr<engine::AdRewarded> ad);
  void OnAppOpenLoaded(std::shared_ptr<engine::AdAppOpen> ad, bool firstTime);
  void RegisterAppOpenHandlers(engine::AdAppOpen& ad);
  // Destroys `ad` (when present) and runs an action still attached to it, since it
  // will never close now.
  void Release(std::shared_ptr<engine::AdFullScreen> ad);
  // Takes the action attached to `ad`, if any.
  Action TakePending(const engine::AdFullScreen* ad);

  // Starts the format's reload loop unless one already runs.
  void StartReload(engine::AdFormat format);
  engine::Routine ReloadInterstitial();
  engine::Routine ReloadRewarded();
  engine::Routine ShowAppOpenAdsWithDelay();

  static inline engine::Ref<AdsController> _instance;

  std::shared_ptr<engine::AdAppOpen> _appOpenAd;
  bool isHomeScene = false;
  bool isSkipOpenAds = false;
  float elapsedTime = 0.0f;
  bool isShowOpenAdsWhenStartGame = false;
  std::optional<engine::WallClock::TimePoint> loadTime;

  PendingAction pendingInter_;
  PendingAction pendingReward_;
  PendingAction pendingOpen_;
  bool reloadingInter_ = false;
  bool reloadingReward_ = false;
  int appStateToken_ = 0;
};
