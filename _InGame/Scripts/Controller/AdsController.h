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

#include "_InGame/Scripts/NativeAdsObject.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/sdk/AdAppOpen.h"
#include "engine/sdk/AdBanner.h"
#include "engine/sdk/AdInterstitial.h"
#include "engine/sdk/AdNativeLoader.h"
#include "engine/sdk/AdRewarded.h"
#include "engine/sdk/AppStateEvents.h"
#include "engine/sdk/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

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

  std::shared_ptr<engine::AdBanner> bannerView;
  std::shared_ptr<engine::AdBanner> bannerViewCollap;
  std::shared_ptr<engine::AdInterstitial> interstitialAd;
  std::shared_ptr<engine::AdRewarded> rewardedAd;

  // InitMobileAds has run.
  bool isVintrelInited = false;
  // An interstitial or rewarded ad is between its show call and its close or failed show.
  bool isShowingAdsDontChangeState = false;

  // The splash loading bar (a scene object of the first scene; skipped once gone).
  engine::Ref<engine::Slider> loadingBar;
  // The native-ad panel, kept with this controller across scene loads.
  engine::Ref<::NativeAdsObject> nativeAdsObject;
  // The last loaded native ad, reused at every show until a newer one loads.
  std::shared_ptr<engine::AdNative> nativeAd;
  // A native load is pending (from a request until a load succeeds).
  bool isLoadingNativeAds = false;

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

  // Banners, both at the bottom on the banner unit. The collapsible banner takes the
  // normal one's place while it is up and is removed 4 s after it expanded.
  void LoadBannerAd(int top_1_bottom_0);
  void ShowBannerAds();
  void HideBannerAds();
  void DestroyBannerAds();
  // Requests a collapsible banner; ignored while one is pending (for at most
  // kCollapsibleAnswerSeconds: a request that never answers does not block the next).
  void LoadBannerCollap();
  void DestroyBannerViewCollap();
  void HideAllAds();
  // Five groups of five random digits joined by "-".
  static std::string RandomIDForBannerCollap();
  static constexpr float kCollapsibleAnswerSeconds = 30.0f;
  bool IsLoadingBannerCollapsed() const { return isLoadingBannerCollapsed; }
  bool IsBannerCollapShow() const { return isBannerCollapShow; }
  bool IsReloadingBanner() const { return reloadingBanner_; }
  bool IsReloadingBannerCollapsed() const { return reloadingCollap_; }

  // Native ads.
  ::NativeAdsObject* NativeAdsObject() const { return nativeAdsObject.Get(); }
  void RequestNativeAd();
  // Fills the panel's views from the loaded ad and shows it; the panel's wait calls it.
  void ShowNativeAds(engine::GameObject* gobNative, engine::Image* adIcon, engine::Image* adChoices,
                     engine::Text* adHeadline, engine::Text* adCallToAction, engine::Text* adAdvertiser);
  bool IsReloadingNative() const { return reloadingNative_; }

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
  // One app-open load; the first one's answer takes part in the splash hand-over.
  void LoadAppOpen(bool firstTime);
  void OnAppOpenLoaded(std::shared_ptr<engine::AdAppOpen> ad, bool firstTime);
  void RegisterAppOpenHandlers(engine::AdAppOpen& ad);
  // Destroys `ad` (when present) and runs an action still attached to it, since it
  // will never close now.
  void Release(std::shared_ptr<engine::AdFullScreen> ad);
  // Takes the action attached to `ad`, if any.
  Action TakePending(const engine::AdFullScreen* ad);

  // Starts the format's reload loop unless one already runs.
  void StartReload(engine::AdFormat format);
  void CreateBannerView(int top_1_bottom_0);
  void CreateBannerViewCollap();
  // One loop per banner kind, however many loads fail meanwhile.
  void StartBannerReload(bool collapsible);
  // The wait of the banner and native loops: 10 s on a phone or tablet build (2 s
  // elsewhere), then a probe, again until one finds the network.
  static engine::Routine WaitThenProbeUntilOnline();
  void StartNativeReload();
  engine::Routine ReloadNativeAds();
  engine::Routine ReloadBannerAds();
  engine::Routine ReloadBanneCollapsedAds();
  engine::Routine ReloadInterstitial();
  engine::Routine ReloadRewarded();
  engine::Routine ShowAppOpenAdsWithDelay();

  static inline engine::Ref<AdsController> _instance;

  std::shared_ptr<engine::AdAppOpen> _appOpenAd;
  bool isHomeScene = false;
  bool isSkipOpenAds = false;
  float elapsedTime = 0.0f;
  bool isShowOpenAdsWhenStartGame = false;
  float countTimeBannerCollapShow = 0.0f;
  bool isBannerCollapShow = false;
  bool isLoadingBannerCollapsed = false;
  // When the pending collapsible request was made (unscaled seconds).
  double collapRequestedAt_ = 0;
  bool reloadingBanner_ = false;
  bool reloadingNative_ = false;
  std::shared_ptr<engine::AdNativeLoader> nativeLoader_;
  // The textures and sprites of the ad shown in the panel (icon, AdChoices logo).
  std::unique_ptr<engine::Texture2D> nativeIconTexture_, nativeChoicesTexture_;
  std::unique_ptr<engine::Sprite> nativeIconSprite_, nativeChoicesSprite_;
  bool reloadingCollap_ = false;
  std::optional<engine::WallClock::TimePoint> loadTime;

  PendingAction pendingInter_;
  PendingAction pendingReward_;
  PendingAction pendingOpen_;
  bool reloadingInter_ = false;
  bool reloadingReward_ = false;
  int appStateToken_ = 0;
  // The scene this controller came with: the splash.
  std::string splashSceneName_;
};
